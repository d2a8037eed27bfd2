// Completion against a stand-in server that ends its parse while the
// question is out: the answer it gave from the file's words is replaced by
// the parsed one.
#include "ClangdHarness.h"
#include "codeintel/ClangdSession.h"
#include "codeintel/CodeIntel.h"
#include "codeintel/Completion.h"
#include "support/TestEnvironment.h"

#include <QListWidget>
#include <gtest/gtest.h>

TEST(CompletionOrder, AParseEndedWhileTheQuestionIsOutBringsTheParsedAnswer) {
    test_support::ClangdHarness h;
    h.codeIntel->codeIntel().session().setProgram(test_support::programDir() + "/fake_clangd");
    h.openWorkspace();
    ASSERT_TRUE(h.typeMemberAccess());
    codeintel::Completion& completion = h.codeIntel->completion();
    const auto shown = [&] {
        QStringList lines;
        if (QListWidget* popup = completion.popup())
            for (int i = 0; i < popup->count(); ++i)
                lines << popup->item(i)->text();
        return lines;
    };
    EXPECT_TRUE(test_support::waitUntil([&] {
        return shown() ==
               QStringList({"lerpOrigin    vec3_t", "pos    trajectory_t", "time    int"});
    })) << shown().join('|').toStdString();
}
