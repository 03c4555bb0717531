// The software renderer's thread count: a default for the window's run that never overrides
// the user's own LP_NUM_THREADS.

#include "app/window/SoftwareGlThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/CaseName.h"

namespace app::window {
namespace {

// Runs the thread default against a table of starting environments, each pairing a prior
// LP_NUM_THREADS and a processor count with the value and return expected afterwards. The fixture
// holds a keeper that records the variable before the test body and restores it afterwards, so
// cases don't leak into one another. The body first puts the variable into the case's starting
// state, then makes the call and reads the environment back.
struct ThreadsCase {
    std::optional<std::string> user;  // LP_NUM_THREADS before; nullopt: not set
    unsigned processors = 0;
    std::string after;
    bool set = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ThreadsCase.
void PrintTo(const ThreadsCase& c, std::ostream* out) {
    *out << (c.user ? "user " + (c.user->empty() ? std::string("empty") : *c.user)
                    : std::string("unset"))
         << " on " << c.processors << " processors";
}

// Puts the variable back as it was, whatever the test did with it.
class EnvironmentKeeper {
  public:
    EnvironmentKeeper() {
        // Copies the text, since the pointer from getenv may not survive a later setenv. A null
        // result leaves saved_ disengaged, which the destructor turns into unsetenv.
        if (const char* v = std::getenv("LP_NUM_THREADS"))
            saved_ = v;
    }
    ~EnvironmentKeeper() {
        if (saved_)
            setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }

  private:
    std::optional<std::string> saved_;
};

class SoftwareGlThreadsTest : public ::testing::TestWithParam<ThreadsCase> {
    // As a member it is destroyed even when an ASSERT leaves the body early.
    EnvironmentKeeper keeper_;
};

TEST_P(SoftwareGlThreadsTest, SetsTheDefaultOnlyWhereTheUserSetNothing) {
    const ThreadsCase& c = GetParam();
    if (c.user)
        setenv("LP_NUM_THREADS", c.user->c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(setDefaultSoftwareGlThreads(c.processors), c.set);
    const char* now = std::getenv("LP_NUM_THREADS");
    // Must stop here on null: building a std::string from it is undefined.
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::string(now), c.after);
}

// With nothing set, 15 processors give 8, 4 give 4 and 0 gives 8; a user's 32 stays 32 even on 4.
INSTANTIATE_TEST_SUITE_P(Environments, SoftwareGlThreadsTest,
                         ::testing::Values(ThreadsCase{std::nullopt, 15, "8", true},
                                           ThreadsCase{std::nullopt, 4, "4", true},
                                           ThreadsCase{std::nullopt, 0, "8", true},
                                           ThreadsCase{std::string("15"), 15, "15", false},
                                           ThreadsCase{std::string("2"), 15, "2", false},
                                           ThreadsCase{std::string("32"), 4, "32", false},
                                           ThreadsCase{std::string(""), 15, "", false}),
                         engine::test::NameFromPrint{});

}  // namespace
}  // namespace app::window
