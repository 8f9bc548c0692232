#include "Foundation/TaskHandle.h"

#include <gtest/gtest.h>

using cindral::TaskHandle;

TEST(TaskHandleTest, CopiesShareOneTaskAndCancelRunsItsHandlerOnce)
{
    int cancels = 0;
    const TaskHandle task = TaskHandle::make([&] { ++cancels; });
    const TaskHandle copy = task;
    const std::function<bool()> check = task.cancellationCheck();

    EXPECT_EQ(copy, task);
    EXPECT_NE(TaskHandle::make(), task);
    EXPECT_FALSE(check());

    copy.cancel();
    task.cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(task.isCancelled());
    EXPECT_TRUE(check());
}

TEST(TaskHandleTest, AnEmptyHandleIsNeverCancelled)
{
    const TaskHandle empty;
    empty.cancel();
    EXPECT_FALSE(empty.isCancelled());
    EXPECT_FALSE(empty.cancellationCheck()());
}
