#pragma once
// The one way the game speaks: every message it prints goes through here,
// to standard output unless a tool or a test has taken the output over.
// The messages carry their own line ends, as the game has always written
// them.

#include <functional>
#include <string>

class Diagnostics {
public:
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(const std::string& text);

    // The last few kilobytes printed to standard output, oldest first, for a
    // crash report. Safe inside a signal handler: it only calls write(2).
    static void writeRecent(int fd);

    // While one lives, every message is dropped unformatted, whatever the
    // sink (a capture made inside a silence hears nothing either).
    class Silence {
    public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };

    // While one lives, every message is kept here instead of printed.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::string& text() const { return text_; }
        // The text so far, and a fresh start.
        std::string take();

    private:
        std::function<void(const std::string&)> previous_;
        std::string text_;
    };

private:
    // Where the text goes; an empty sink means standard output. Returns the
    // sink that was in place.
    using Sink = std::function<void(const std::string&)>;
    static Sink _setSink(Sink sink);
};
