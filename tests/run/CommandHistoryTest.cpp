#include "run/CommandHistory.h"
#include "run/EngineConsoleLine.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(CommandHistory, UpGoesBackAndDownComesBackToWhatWasTyped) {
    run::CommandHistory h;
    EXPECT_EQ(h.older("half"), QString("half")) << "nothing to go back to";
    h.add("addbot sarge 2");
    h.add("status");
    h.add("status");
    h.add("  ");
    EXPECT_EQ(h.commands(), QStringList({"addbot sarge 2", "status"}));
    EXPECT_EQ(h.older("map oa"), QString("status"));
    EXPECT_EQ(h.older("status"), QString("addbot sarge 2"));
    EXPECT_EQ(h.older("addbot sarge 2"), QString("addbot sarge 2")) << "stays at the first";
    EXPECT_EQ(h.newer("addbot sarge 2"), QString("status"));
    EXPECT_EQ(h.newer("status"), QString("map oa"));
    EXPECT_EQ(h.newer("map oa"), QString("map oa"));
}

TEST(EngineConsoleLine, EnterSendsAndUpBringsTheLastCommandBack) {
    run::EngineConsoleLine line;
    QSignalSpy sent(&line, &run::EngineConsoleLine::commandEntered);
    QTest::keyClicks(&line, "addbot sarge 2");
    QTest::keyClick(&line, Qt::Key_Return);
    QTest::keyClick(&line, Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1) << "an empty line sends nothing";
    EXPECT_EQ(sent.at(0).at(0).toString(), QString("addbot sarge 2"));
    EXPECT_EQ(line.text(), QString());
    QTest::keyClick(&line, Qt::Key_Up);
    EXPECT_EQ(line.text(), QString("addbot sarge 2"));
    QTest::keyClick(&line, Qt::Key_Down);
    EXPECT_EQ(line.text(), QString());
}
