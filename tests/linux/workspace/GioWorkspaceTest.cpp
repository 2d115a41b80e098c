#include "Profile.h"

#include <linux/mainqueue/QtMainQueue.h>
#include <linux/workspace/GioWorkspace.h>

#include <QEventLoop>
#include <QFileSystemWatcher>

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>

namespace vantrel::tests {

extern Profile *profile;

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text) {
    messages.append(text);
}

class GioWorkspaceTest : public testing::Test {
protected:
    QtMainQueue queue;
    GioWorkspace workspace;

    GioWorkspaceTest() {
        messages.clear();
        m_formerHandler = qInstallMessageHandler(&keepMessage);
        profile->takeOpened();
    }
    ~GioWorkspaceTest() override { qInstallMessageHandler(m_formerHandler); }

    static Url url(const QString &text) { return Url::fromString(text).value(); }

    /// Waits until an application was started; answers its name and arguments, nothing if none was.
    QStringList opened() {
        std::vector<QStringList> found = profile->takeOpened();
        QFileSystemWatcher watcher({profile->outbox()});
        QEventLoop loop;
        const auto look = [&] {
            found = profile->takeOpened();
            if (!found.empty())
                loop.quit();
        };
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, look);
        const auto end = queue.after(Seconds{20}, [&] { loop.quit(); });
        queue.async(look);
        if (found.empty())
            loop.exec();
        EXPECT_LE(found.size(), 1u);
        return found.empty() ? QStringList() : found.front();
    }

private:
    QtMessageHandler m_formerHandler;
};

class GioWorkspaceUrlTest : public GioWorkspaceTest,
                            public testing::WithParamInterface<const char *> {};

TEST_P(GioWorkspaceUrlTest, ArrivesAsItStands) {
    const QString text = QString::fromUtf8(GetParam());
    workspace.open(url(text));
    EXPECT_EQ(opened(), (QStringList{u"browser"_qs, text}));
}

TEST_P(GioWorkspaceUrlTest, ArrivesAsItStandsInAChosenApplication) {
    const QString text = QString::fromUtf8(GetParam());
    workspace.open(url(text), ApplicationId{u"other.desktop"_qs});
    EXPECT_EQ(opened(), (QStringList{u"other"_qs, text}));
}

INSTANTIATE_TEST_SUITE_P(
    Urls, GioWorkspaceUrlTest,
    testing::Values(
        "https://meet.example/abc-defg-hij", "https://video.example/j/123?pwd=a&uname=b&from=c;d",
        "https://video.example/a%20b%2Fc%25d?name=%22x%22", "https://video.example/#/room/1",
        "https://video.example/'quoted'/\"double\"", "https://video.example/$(touch${IFS}x)y",
        "https://video.example/`touch`;exit|cat>x<y&", "https://video.example/$HOME/%u/%f/%%",
        "https://video.example/a\\b\\\\c", "HTTPS://Video.Example/MiXed",
        "https://video.example/Besprechung/\xc3\x84ther/\xe4\xbc\x9a\xe8\xad\xb0",
        "https://b\xc3\xbc"
        "cher.example/",
        "https://user:secret@video.example:8443/x", "https://video.example/..//./x",
        "http://video.example/"));

TEST_F(GioWorkspaceTest, HandsATelephoneNumberToItsOwnHandler) {
    workspace.open(url(u"tel:+41441234567"_qs));
    EXPECT_EQ(opened(), (QStringList{u"phone"_qs, u"tel:+41441234567"_qs}));
}

TEST_F(GioWorkspaceTest, NamesTheApplicationThatTheUserChose) {
    EXPECT_EQ(workspace.applicationToOpen(url(u"https://www.example.org/"_qs)),
              ApplicationId{u"browser.desktop"_qs});
    EXPECT_EQ(workspace.applicationToOpen(url(u"HTTPS://www.example.org/"_qs)),
              ApplicationId{u"browser.desktop"_qs});
    EXPECT_EQ(workspace.applicationToOpen(url(u"tel:1"_qs)), ApplicationId{u"phone.desktop"_qs});
}

TEST_F(GioWorkspaceTest, NamesNoApplicationForASchemeThatNobodyOpens) {
    EXPECT_EQ(workspace.applicationToOpen(url(u"nobody:x"_qs)), std::nullopt);
    EXPECT_EQ(workspace.applicationToOpen(url(u"www.example.org/relative"_qs)), std::nullopt);
}

TEST_F(GioWorkspaceTest, LogsASchemeThatNobodyOpensWithoutTheUrl) {
    workspace.open(url(u"nobody:secret"_qs));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"nobody"_qs)) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(u"secret"_qs));
}

TEST_F(GioWorkspaceTest, LogsAnApplicationThatIsNotThereWithoutTheUrl) {
    workspace.open(url(u"https://secret.example/"_qs), ApplicationId{u"missing.desktop"_qs});
    workspace.open(url(u"https://secret.example/"_qs), ApplicationId{u"gone.desktop"_qs});
    workspace.open(url(u"gone:secret"_qs));
    ASSERT_EQ(messages.size(), 3);
    for (const QString &message : messages)
        EXPECT_FALSE(message.contains(u"secret"_qs)) << message.toStdString();
}

TEST_F(GioWorkspaceTest, DoesNotWaitForTheApplicationToEnd) {
    workspace.open(url(u"endless:x"_qs));
    const QStringList started = opened();
    ASSERT_EQ(started.size(), 3);
    workspace.open(url(u"https://video.example/"_qs));
    EXPECT_EQ(opened(), (QStringList{u"browser"_qs, u"https://video.example/"_qs}));
    kill(started[2].toInt(), SIGTERM);
}

} // namespace
} // namespace vantrel::tests
