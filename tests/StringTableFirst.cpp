// The program reads its string table before anything builds the panel's
// fixed table, which takes its tooltip texts from it once, when first used.
// Tests that build a panel without loading the strings would otherwise leave
// that table without texts for every later test in the same process.
#include "screens/PanelLayout.h"
#include "files/resourcestrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StringTableFirst : public ::testing::Environment {
public:
    void SetUp() override
    {
        resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
        PanelLayout::instance();
        resourcestrings_destroy();
    }
};

const ::testing::Environment* const kStringTableFirst =
    ::testing::AddGlobalTestEnvironment(new StringTableFirst);

}  // namespace
