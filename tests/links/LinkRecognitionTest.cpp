#include "Scanning.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct Row {
    const char16_t *text;
    std::vector<const char16_t *> links;
};

void PrintTo(const Row &row, std::ostream *out) {
    *out << printable(QString::fromUtf16(row.text).left(120));
}

class LinksOfText : public testing::TestWithParam<Row> {};

TEST_P(LinksOfText, AreFoundInDocumentOrder) {
    QStringList expected;
    for (const char16_t *link : GetParam().links)
        expected.append(QString::fromUtf16(link));
    EXPECT_EQ(linksIn(QString::fromUtf16(GetParam().text)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, LinksOfText,
    testing::Values(Row{u"", {}}, Row{u"No link at all.", {}}, Row{u"https://", {}},
                    Row{u"://", {}}, Row{u"https://zoom.us/j/1", {u"https://zoom.us/j/1"}},
                    Row{u"HTTPS://ZOOM.US/j/1", {u"HTTPS://ZOOM.US/j/1"}},
                    Row{u"Http://Example.COM", {u"Http://Example.COM"}},
                    Row{u"ftp://files.example.com/a http://b.example/",
                        {u"ftp://files.example.com/a", u"http://b.example/"}},
                    Row{u"zoommtg://zoom.us/join?confno=1", {u"zoommtg://zoom.us/join?confno=1"}},
                    Row{u"file:///etc/passwd", {u"file:///etc/passwd"}},
                    Row{u"http:///nowhere", {}},
                    Row{u"https://intranet/meeting", {u"https://intranet/meeting"}},
                    Row{u"http://192.168.0.10:8080/x", {u"http://192.168.0.10:8080/x"}},
                    Row{u"http://[::1]:8080/x.", {u"http://[::1]:8080/x"}},
                    Row{u"https://me:secret@example.com/", {u"https://me:secret@example.com/"}},
                    Row{u"http://https://zoom.us/j/1", {u"https://zoom.us/j/1"}},
                    Row{u"https:// zoom.us/j/1", {u"http://zoom.us/j/1"}},
                    Row{u"1.https://zoom.us/j/1", {u"https://zoom.us/j/1"}},
                    Row{u"2https://zoom.us/j/1", {u"https://zoom.us/j/1"}},
                    Row{u"Join Zoom Meetinghttps://zoom.us/j/1", {u"https://zoom.us/j/1"}}));

INSTANTIATE_TEST_SUITE_P(
    Closings, LinksOfText,
    testing::Values(Row{u"(https://zoom.us/j/1)", {u"https://zoom.us/j/1"}},
                    Row{u"[https://zoom.us/j/1]", {u"https://zoom.us/j/1"}},
                    Row{u"{https://zoom.us/j/1}", {u"https://zoom.us/j/1"}},
                    Row{u"<https://zoom.us/j/1>", {u"https://zoom.us/j/1"}},
                    Row{u"\"https://zoom.us/j/1\"", {u"https://zoom.us/j/1"}},
                    Row{u"'https://zoom.us/j/1'", {u"https://zoom.us/j/1"}},
                    Row{u"'https://zoom.us/j/1'x", {u"https://zoom.us/j/1"}},
                    Row{u"`https://zoom.us/j/1`", {u"https://zoom.us/j/1"}},
                    Row{u"*https://zoom.us/j/1*", {u"https://zoom.us/j/1"}},
                    Row{u"_https://zoom.us/j/1_", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1.", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1,", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1;", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1:", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1!", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1?", {u"https://zoom.us/j/1"}},
                    Row{u"(at https://zoom.us/j/1).", {u"https://zoom.us/j/1"}},
                    Row{u"(https://zoom.us/j/1),then", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1%3E", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1%3e.", {u"https://zoom.us/j/1"}},
                    Row{u"<https://zoom.us/j/1%3E%20and", {u"https://zoom.us/j/1"}},
                    Row{u"%3Chttps://zoom.us/j/1%3E%20and", {u"https://zoom.us/j/1"}},
                    Row{u"https://a.example/?q=%3Cb%3E", {u"https://a.example/?q=%3Cb%3E"}},
                    Row{u"https://a.example/?q=a%3Eb", {u"https://a.example/?q=a%3Eb"}},
                    Row{u"https://zoom.us/j/1?pwd=QUJD.1", {u"https://zoom.us/j/1?pwd=QUJD.1"}},
                    Row{u"https://zoom.us/j/1?pwd=QUJD-", {u"https://zoom.us/j/1?pwd=QUJD-"}},
                    Row{u"https://zoom.us/j/1?pwd=QUJD_", {u"https://zoom.us/j/1?pwd=QUJD_"}},
                    Row{u"https://zoom.us/j/1?pwd=QUJD==", {u"https://zoom.us/j/1?pwd=QUJD=="}},
                    Row{u"https://example.com/", {u"https://example.com/"}},
                    Row{u"https://zoom.us/j/1\\nMeeting", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1|Join", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1\u00a0now", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1\u200b", {u"https://zoom.us/j/1"}},
                    Row{u"https://zoom.us/j/1\u2026", {u"https://zoom.us/j/1"}},
                    Row{u"\u201chttps://zoom.us/j/1\u201d", {u"https://zoom.us/j/1"}}));

INSTANTIATE_TEST_SUITE_P(
    Brackets, LinksOfText,
    testing::Values(Row{u"https://en.wikipedia.example/wiki/Call_(band)",
                        {u"https://en.wikipedia.example/wiki/Call_(band)"}},
                    Row{u"(see https://en.wikipedia.example/wiki/Call_(band))",
                        {u"https://en.wikipedia.example/wiki/Call_(band)"}},
                    Row{u"https://a.example/f(x)/g?h[]=1", {u"https://a.example/f(x)/g?h[]=1"}},
                    Row{u"https://zoom.us/j/1(Passcode: 5)", {u"https://zoom.us/j/1"}},
                    Row{u"[https://zoom.us/j/1](https://zoom.us/j/2)", {u"https://zoom.us/j/2"}},
                    Row{u"[zoom.us](https://zoom.us/j/2)", {u"https://zoom.us/j/2"}},
                    Row{u"[https://zoom.us/j/1](Room 5)", {u"https://zoom.us/j/1"}},
                    Row{u"[Join](https://zoom.us/j/1)", {u"https://zoom.us/j/1"}},
                    Row{u"[https://zoom.us/j/1 Join]", {u"https://zoom.us/j/1"}},
                    Row{u"https://a.example/(]", {u"https://a.example/"}},
                    Row{u"https://a.example/((((((((((", {u"https://a.example/"}}));

INSTANTIATE_TEST_SUITE_P(
    Neighbours, LinksOfText,
    testing::Values(
        Row{u"Join<https://zoom.us/j/1>", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1<https://zoom.us/j/2>", {u"https://zoom.us/j/2"}},
        Row{u"https://zoom.us/j/8...<https://zoom.us/j/873>", {u"https://zoom.us/j/873"}},
        Row{u"https://zoom.us/j/8\u2026<https://zoom.us/j/873>", {u"https://zoom.us/j/873"}},
        Row{u"https://zoom.us/j/1%20%3Chttps://zoom.us/j/2%3E", {u"https://zoom.us/j/2"}},
        Row{u"https://zoom.us/j/1%3chttps://zoom.us/j/2%3e", {u"https://zoom.us/j/2"}},
        Row{u"https://zoom.us/j/1<br>", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1 <https://zoom.us/j/2>",
            {u"https://zoom.us/j/1", u"https://zoom.us/j/2"}},
        Row{u"https://zoom.us/j/1https://zoom.us/j/2",
            {u"https://zoom.us/j/1", u"https://zoom.us/j/2"}},
        Row{u"https://zoom.us/j/1,https://zoom.us/j/2",
            {u"https://zoom.us/j/1", u"https://zoom.us/j/2"}},
        Row{u"https://zoom.us/j/1;HTTP://zoom.us/j/2",
            {u"https://zoom.us/j/1", u"HTTP://zoom.us/j/2"}},
        Row{u"https://go.example/?to=https://zoom.us/j/1",
            {u"https://go.example/?to=https://zoom.us/j/1"}},
        Row{u"https://go.example/https://zoom.us/j/1", {u"https://go.example/https://zoom.us/j/1"}},
        Row{u"https://go.example/?to%3Dhttps://zoom.us/j/1",
            {u"https://go.example/?to%3Dhttps://zoom.us/j/1"}},
        Row{u"https://go.example/?to=https%3A%2F%2Fzoom.us%2Fj%2F1&sa=D",
            {u"https://go.example/?to=https%3A%2F%2Fzoom.us%2Fj%2F1&sa=D"}}));

INSTANTIATE_TEST_SUITE_P(
    Html, LinksOfText,
    testing::Values(
        Row{u"<a href=\"https://zoom.us/j/1?a=1&amp;b=2\">Join</a>",
            {u"https://zoom.us/j/1?a=1&b=2"}},
        Row{u"<a href='https://zoom.us/j/1?a=1&#38;b=2&#x26;c'>Join</a>",
            {u"https://zoom.us/j/1?a=1&b=2&c"}},
        Row{u"<a href=https://zoom.us/j/1>Join</a>", {u"https://zoom.us/j/1"}},
        Row{u"<p>https://zoom.us/j/1</p>", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1<br>next", {u"https://zoom.us/j/1"}},
        Row{u"&lt;https://zoom.us/j/1&gt;", {u"https://zoom.us/j/1"}},
        Row{u"&quot;https://zoom.us/j/1&quot;", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1&nbsp;next", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1&#160;next", {u"https://zoom.us/j/1"}},
        Row{u"&nbsp;zoom.us/j/1&nbsp;", {u"http://zoom.us/j/1"}},
        Row{u"https://a.example/?x=1&amp=2&copy;3", {u"https://a.example/?x=1&amp=2&copy;3"}},
        Row{u"https://a.example/?x&#61;1", {u"https://a.example/?x=1"}},
        Row{u"<img src=\"https://img.example/logo.png\"><a href=\"https://zoom.us/j/1\">",
            {u"https://zoom.us/j/1"}},
        Row{u"<img alt=\"\" src = 'https://img.example/logo.png'>https://zoom.us/j/1",
            {u"https://zoom.us/j/1"}},
        Row{u"<IMG src=https://img.example/logo.png>https://zoom.us/j/1", {u"https://zoom.us/j/1"}},
        Row{u"<img srcset=\"https://img.example/1 1x, https://img.example/2 2x\">zoom.us/j/1",
            {u"http://zoom.us/j/1"}},
        Row{u"<link rel=\"stylesheet\" href=\"https://fonts.example/\"><p>https://zoom.us/j/1",
            {u"https://zoom.us/j/1"}},
        Row{u"<style>@import url('https://fonts.example/');</style><p>https://zoom.us/j/1",
            {u"https://zoom.us/j/1"}},
        Row{u"<div style=\"background:url(https://img.example/1)\">https://zoom.us/j/1",
            {u"https://zoom.us/j/1"}},
        Row{u"<a class=\"x\" href = https://zoom.us/j/1 target=_blank>", {u"https://zoom.us/j/1"}},
        Row{u"<video: https://zoom.us/j/1>", {u"https://zoom.us/j/1"}},
        Row{u"<Link https://zoom.us/j/1>", {u"https://zoom.us/j/1"}},
        Row{u"<html xmlns:o=\"http://schemas.example/office\"><p>https://zoom.us/j/1",
            {u"https://zoom.us/j/1"}},
        Row{u"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
            u"\"http://www.w3.org/TR/html4/strict.dtd\"><p>https://zoom.us/j/1",
            {u"https://zoom.us/j/1"}}));

INSTANTIATE_TEST_SUITE_P(
    BrokenLines, LinksOfText,
    testing::Values(
        Row{u"<https://zoom.us/j/1?pwd=abc\n def&x=1>", {u"https://zoom.us/j/1?pwd=abcdef&x=1"}},
        Row{u"<https://zoom.us/j/1?pwd=abc\r\n\tdef\r\n>", {u"https://zoom.us/j/1?pwd=abcdef"}},
        Row{u"<a href=\"https://zoom.us/j/1?pwd=abc\ndef\">", {u"https://zoom.us/j/1?pwd=abcdef"}},
        Row{u"https://zoom.us/j/1\nMeeting", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1\n Meeting", {u"https://zoom.us/j/1"}},
        Row{u"\"https://zoom.us/j/1\nMeeting\"", {u"https://zoom.us/j/1"}},
        Row{u"<https://zoom.us/j/1\nMeeting ID: 5>", {u"https://zoom.us/j/1"}},
        Row{u"<https://zoom.us/j/1\n  two>", {u"https://zoom.us/j/1"}},
        Row{u"<https://zoom.us/j/1\nhttps://zoom.us/j/2>",
            {u"https://zoom.us/j/1", u"https://zoom.us/j/2"}}));

INSTANTIATE_TEST_SUITE_P(
    Scripts, LinksOfText,
    testing::Values(
        Row{u"请加入https://zoom.us/j/1请准时", {u"https://zoom.us/j/1"}},
        Row{u"会议链接:https://zoom.us/j/1，谢谢", {u"https://zoom.us/j/1"}},
        Row{u"「https://zoom.us/j/1」をクリック", {u"https://zoom.us/j/1"}},
        Row{u"（https://zoom.us/j/1）", {u"https://zoom.us/j/1"}},
        Row{u"会議はhttps://zoom.us/j/1?pwd=abcで行います", {u"https://zoom.us/j/1?pwd=abc"}},
        Row{u"https://zoom.us/j/123에서 만나요", {u"https://zoom.us/j/123"}},
        Row{u"ссылкаhttps://zoom.us/j/1и", {u"https://zoom.us/j/1"}},
        Row{u"בhttps://zoom.us/j/1", {u"https://zoom.us/j/1"}},
        Row{u"请加入zoom.us/j/1会议", {u"http://zoom.us/j/1"}},
        Row{u"请访问zoom.us会议", {u"http://zoom.us"}},
        Row{u"链接：meet.google.com/abc-defg-hij。", {u"http://meet.google.com/abc-defg-hij"}},
        Row{u"https://zoom.us/j/1。", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1.请", {u"https://zoom.us/j/1"}},
        Row{u"https://ja.wikipedia.example/wiki/会議", {u"https://ja.wikipedia.example/wiki/会議"}},
        Row{u"https://a.example/?q=会议&x=1", {u"https://a.example/?q=会议&x=1"}},
        Row{u"https://bücher.example/straße.", {u"https://bücher.example/straße"}},
        Row{u"https://例え.jp/a", {u"https://例え.jp/a"}},
        Row{u"https://www.例え.jp/a", {u"https://www.例え.jp/a"}},
        Row{u"https://президент.рф/новости", {u"https://президент.рф/новости"}},
        Row{u"bücher.de/termine", {u"http://bücher.de/termine"}},
        Row{u"例え.jp/a", {u"http://例え.jp/a"}}, Row{u"президент.рф", {u"http://президент.рф"}},
        Row{u"https://xn--bcher-kva.example/", {u"https://xn--bcher-kva.example/"}},
        Row{u"https://zoom.us/j/1\U0001F600", {u"https://zoom.us/j/1"}},
        Row{u"\U0001F4F9https://zoom.us/j/1", {u"https://zoom.us/j/1"}},
        Row{u"https://zoom.us/j/1０", {u"https://zoom.us/j/1"}}));

INSTANTIATE_TEST_SUITE_P(
    BareHosts, LinksOfText,
    testing::Values(
        Row{u"zoom.us/j/1", {u"http://zoom.us/j/1"}}, Row{u"zoom.us", {u"http://zoom.us"}},
        Row{u"ZOOM.US/J/1", {u"http://ZOOM.US/J/1"}}, Row{u"ZOOM.US", {u"http://ZOOM.US"}},
        Row{u"Meet at meet.google.com/abc-defg-hij.", {u"http://meet.google.com/abc-defg-hij"}},
        Row{u"(company.webex.com/meet/jane)", {u"http://company.webex.com/meet/jane"}},
        Row{u"Is it zoom.us?", {u"http://zoom.us"}},
        Row{u"See www.example.org, please", {u"http://www.example.org"}},
        Row{u"bbc.co.uk/news", {u"http://bbc.co.uk/news"}},
        Row{u"example.com:8443/x", {u"http://example.com:8443/x"}},
        Row{u"example.com:soon", {u"http://example.com"}},
        Row{u"example.com?room=1", {u"http://example.com?room=1"}},
        Row{u"zoom.us/j/1<https://zoom.us/j/1>", {u"https://zoom.us/j/1"}},
        Row{u"see...zoom.us/j/1", {u"http://zoom.us/j/1"}}, Row{u"co.uk", {}},
        Row{u"server.local/x", {}}, Row{u"intranet/meeting", {}}, Row{u"a.b", {}},
        Row{u"e.g. this, i.e. that, 5 p.m. sharp", {}}, Row{u"10.30", {}}, Row{u"192.168.0.1", {}},
        Row{u"version 1.2.3", {}}, Row{u"at 9.am", {}}, Row{u"jane@zoom.us", {}},
        Row{u"first.last@example.com", {}}, Row{u"mailto:jane@example.com", {}},
        Row{u"sip:123@zoomcrc.com", {}}, Row{u"The end.In the beginning", {}}, Row{u"Dr.No", {}},
        Row{u"St.Gallen", {}}, Row{u"ASP.NET training", {}}, Row{u"/usr/share/doc.com", {}},
        Row{u"C:\\notes.com", {}}, Row{u"foo_bar.com", {}},
        Row{u"-zoom.us/j/1", {u"http://zoom.us/j/1"}}, Row{u"zoom.us@", {}}, Row{u"a..com", {}},
        Row{u".com", {}}, Row{u"-a-.com", {}}));

INSTANTIATE_TEST_SUITE_P(FileNames, LinksOfText,
                         testing::Values(Row{u"Please read notes.md before", {}},
                                         Row{u"agenda.zip", {}}, Row{u"run build.sh", {}},
                                         Row{u"main.py and lib.rs", {}}, Row{u"demo.MOV", {}},
                                         Row{u"Minutes.Md", {}},
                                         Row{u"report.pdf slides.pptx plan.docx data.xlsx", {}},
                                         Row{u"docs/notes.md", {}}, Row{u"archive.tar.zip", {}},
                                         Row{u"www.notes.md", {u"http://www.notes.md"}},
                                         Row{u"notes.md/today", {u"http://notes.md/today"}},
                                         Row{u"https://notes.md", {u"https://notes.md"}}));

TEST(LinkRecognition, TakesNoLinkOfAbsurdLength) {
    const QString tooLong = u"https://example.com/"_qs + QString(10000, u'a');
    EXPECT_EQ(linksIn(tooLong + u" https://zoom.us/j/1"_qs),
              QStringList{u"https://zoom.us/j/1"_qs});
    const QString longButReal = u"https://example.com/"_qs + QString(4000, u'a');
    EXPECT_EQ(linksIn(longButReal), QStringList{longButReal});
}

TEST(LinkRecognition, PassesOverLinksThatAreNotWanted) {
    TextScanner scanner(u"https://zoom.us/j/1 zoom.us/j/2 +41 44 123 45 67"_qs,
                        QLocale::AnyTerritory);
    scanner.ignore(TextScanner::Kind::link);
    const auto match = scanner.next();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->kind, TextScanner::Kind::phoneNumber);
    EXPECT_FALSE(scanner.next());
}

} // namespace
} // namespace vantrel
