// The command line: only the one argument "/hide", exactly so, starts the program out of sight.
#include "command_line.h"

#include <gtest/gtest.h>

namespace varnel::program {
namespace {

TEST(CommandLine, OnlyExactlyHideStartsHidden) {
    const struct {
        QStringList arguments;
        bool hidden;
    } cases[] = {
        {{}, false},
        {{"/hide"}, true},
        {{"/HIDE"}, false},
        {{"/Hide"}, false},
        {{"/hide "}, false},
        {{" /hide"}, false},
        {{"/hide", ""}, false},
        {{"/hide", "/hide"}, false},
        {{"hide"}, false},
        {{"-hide"}, false},
        {{"/hidden"}, false},
        {{""}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartsHidden(c.arguments), c.hidden) << c.arguments.join('|').toStdString();
    }
}

}  // namespace
}  // namespace varnel::program
