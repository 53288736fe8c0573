#pragma once
// When the X server goes away (a logout, a crashed server, a lost remote
// connection) Xlib ends the process from inside whatever call noticed it.
// Before that happens the game keeps what a quit would keep.

#include <functional>

class DisplayLoss {
public:
    using Save = std::function<void()>;
    // From now on a lost display runs save once and then ends the process
    // with status 0. Call again after the video restarts, since the video
    // layer may put its own handler back.
    static void watch(Save save);
    // The handler put back with the save given last.
    static void renew();
    // The handler Xlib calls; public so that a test can call it in a child.
    static int onLost(void* display);
};
