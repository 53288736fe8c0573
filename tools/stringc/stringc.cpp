// stringc: compiles the text source of the game's texts into the binary
// string file the game loads at start-up.
//
//   stringc SOURCE.txt OUT.dat
//
// The source format is described in src/files/StringSource.h. Records are
// written in source order, so the same source always gives the same bytes.
// The output goes to a temporary file first and replaces OUT.dat only when
// complete; a failed run leaves any earlier OUT.dat as it was.
//
// Exit status: 0 written, 1 bad source or failed write, 2 bad command line.

#include "files/StringFileWriter.h"
#include "files/StringSource.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int EXIT_OK = 0;
const int EXIT_BAD_INPUT = 1;
const int EXIT_USAGE = 2;

void printUsage(FILE* out)
{
    std::fprintf(out,
                 "usage: stringc SOURCE.txt OUT.dat\n"
                 "Compiles the game's text source into its string file.\n"
                 "\n"
                 "Source: one record a line, a decimal id, one blank, then the text\n"
                 "to the end of the line. Lines beginning with '#' and blank lines\n"
                 "are skipped. Escapes: \\\\ \\n \\t \\xHH (any byte but zero).\n"
                 "\n"
                 "Exit status: 0 written, 1 bad source or failed write, 2 bad usage.\n");
}

void printErrors(const char* sourcePath, const StringSource& source)
{
    for (const StringSource::Error& error : source.errors()) {
        if (error.line > 0)
            std::fprintf(stderr, "%s:%d: error: %s\n", sourcePath, error.line, error.message.c_str());
        else
            std::fprintf(stderr, "%s: error: %s\n", sourcePath, error.message.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return EXIT_OK;
    }
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        printUsage(stderr);
        return EXIT_USAGE;
    }
    const char* sourcePath = argv[1];
    const char* outPath = argv[2];

    StringSource source;
    if (!source.load(sourcePath)) {
        printErrors(sourcePath, source);
        return EXIT_BAD_INPUT;
    }

    StringFileWriter writer;
    for (const StringSource::Record& record : source.records()) {
        if (!writer.add(record.id, record.text)) {
            std::fprintf(stderr, "%s:%d: error: text too long\n", sourcePath, record.line);
            return EXIT_BAD_INPUT;
        }
    }
    if (!writer.writeTo(outPath)) {
        std::fprintf(stderr, "stringc: error: cannot write <%s>\n", outPath);
        return EXIT_BAD_INPUT;
    }
    return EXIT_OK;
}
