#include "platform/InstanceChannel.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using test_support::waitUntil;

namespace {
const QString kName = QStringLiteral("channel-test");

// A second start on a thread of its own: this thread's event loop answers.
class Sender {
public:
    explicit Sender(const QByteArray& payload)
        : thread([this, payload] {
              answered =
                  platform::instance_client::sendCommand(kName, payload, QDeadlineTimer(3000));
              done = true;
          }) {}
    ~Sender() { thread.join(); }
    std::atomic<bool> answered{false};
    std::atomic<bool> done{false};

private:
    std::thread thread;
};
} // namespace

TEST(InstanceChannel, ASenderGoneDuringASlowCommandHadItsAnswerFirst) {
    QByteArray received;
    bool carriedOut = false;
    std::unique_ptr<Sender> sender;
    platform::InstanceServer::Handlers handlers;
    handlers.command = [&](const QByteArray& payload) {
        received = payload;
        // A slow open lets events run, as colouring a large file does, and
        // the sender leaves meanwhile.
        EXPECT_TRUE(waitUntil([&] { return sender->done.load(); }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        carriedOut = true;
    };
    platform::InstanceServer server(handlers);
    ASSERT_TRUE(server.listen(kName));
    sender = std::make_unique<Sender>("\"/home/u/mod/g_main.c\"");
    ASSERT_TRUE(waitUntil([&] { return carriedOut; }, 15000));
    EXPECT_TRUE(sender->answered);
    EXPECT_EQ(received, QByteArray("\"/home/u/mod/g_main.c\""));
}

TEST(InstanceChannel, CommandsRunOneAtATimeInTheirOrder) {
    QStringList steps;
    std::unique_ptr<Sender> second;
    platform::InstanceServer::Handlers handlers;
    handlers.command = [&](const QByteArray& payload) {
        steps << "start " + QString::fromLatin1(payload);
        if (payload == "a") {
            // The next command arrives while this one waits in a nested loop.
            second = std::make_unique<Sender>("b");
            EXPECT_TRUE(waitUntil([&] { return second->done.load(); }, 10000));
        }
        steps << "end " + QString::fromLatin1(payload);
    };
    platform::InstanceServer server(handlers);
    ASSERT_TRUE(server.listen(kName));
    Sender first("a");
    ASSERT_TRUE(waitUntil([&] { return steps.size() == 4; }, 15000));
    EXPECT_EQ(steps, QStringList({"start a", "end a", "start b", "end b"}));
    EXPECT_TRUE(first.answered);
    EXPECT_TRUE(second->answered);
}

TEST(InstanceChannel, ACommandThatEndsTheServerDropsTheRest) {
    QStringList ran;
    std::unique_ptr<platform::InstanceServer> server;
    std::unique_ptr<Sender> second;
    platform::InstanceServer::Handlers handlers;
    handlers.command = [&](const QByteArray& payload) {
        ran << QString::fromLatin1(payload);
        second = std::make_unique<Sender>("b");
        EXPECT_TRUE(waitUntil([&] { return second->done.load(); }, 10000));
        server.reset(); // the main window closed while carrying it out
    };
    server = std::make_unique<platform::InstanceServer>(handlers);
    ASSERT_TRUE(server->listen(kName));
    Sender first("a");
    ASSERT_TRUE(waitUntil([&] { return !server; }, 15000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, QStringList{"a"});
    EXPECT_TRUE(second->answered);
}
