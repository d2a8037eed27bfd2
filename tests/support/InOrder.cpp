#include "support/InOrder.h"

namespace test_support {

::testing::AssertionResult inOrder(const QStringList& list, const QStringList& wanted) {
    int at = 0;
    for (const QString& w : wanted) {
        at = int(list.indexOf(w, at));
        if (at < 0)
            return ::testing::AssertionFailure()
                   << "missing or out of order: " << w.toStdString() << "\nin:\n"
                   << list.join('\n').toStdString();
        ++at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace test_support
