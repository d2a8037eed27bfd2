#pragma once

#include <QStringList>
#include <gtest/gtest.h>

namespace test_support {

// The items in the order given appear in the list in that order.
::testing::AssertionResult inOrder(const QStringList& list, const QStringList& wanted);

} // namespace test_support
