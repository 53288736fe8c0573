#include "app/Application.h"

// Where an installation puts the data folder, seen from the program's
// folder; the build works it out from the install folders it is given.
#ifndef TESSARK_INSTALLED_DATA
#define TESSARK_INSTALLED_DATA ""
#endif

int main(int argc, char** argv)
{
    return Application::main(argc, argv, TESSARK_INSTALLED_DATA);
}
