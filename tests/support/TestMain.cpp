// Test entry point: a failed DS_ASSERT becomes a GoogleTest failure instead of an abort.
#include "platform/core/Assert.h"

#include <gtest/gtest.h>

namespace
{
void failTestOnAssert(const char* condition, const char* message, const char* file, int line)
{
    ADD_FAILURE_AT(file, line) << "DS_ASSERT failed: " << message << " (" << condition << ")";
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    deepshaft::setAssertHandler(&failTestOnAssert);
    return RUN_ALL_TESTS();
}
