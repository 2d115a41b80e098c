#include <platform/Url.h>

#include <gtest/gtest.h>

#include <ostream>

namespace vantrel {
namespace {

struct Case {
    const char16_t *text;
    const char16_t *scheme;
    const char16_t *host;
};

void PrintTo(const Case &row, std::ostream *out) {
    *out << QString::fromUtf16(row.text).toStdString();
}

class ValidUrl : public testing::TestWithParam<Case> {};

TEST_P(ValidUrl, KeepsItsTextAndNamesItsParts) {
    const QString text = QString::fromUtf16(GetParam().text);
    const auto url = Url::fromString(text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), text);
    EXPECT_EQ(url->scheme(), QString::fromUtf16(GetParam().scheme));
    EXPECT_EQ(url->host(), QString::fromUtf16(GetParam().host));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ValidUrl,
    testing::Values(Case{u"https://zoom.us/j/1?pwd=a%20b", u"https", u"zoom.us"},
                    Case{u"HTTPS://Us02Web.ZOOM.us/j/1", u"HTTPS", u"Us02Web.ZOOM.us"},
                    Case{u"https://user:secret@example.com:8443/a", u"https", u"example.com"},
                    Case{u"http://[::1]:80/x", u"http", u"::1"},
                    Case{u"https://bücher.example/straße", u"https", u"bücher.example"},
                    Case{u"tel:+41441234567", u"tel", u""},
                    Case{u"mailto:someone@example.com", u"mailto", u""},
                    Case{u"https://example.com?room=1", u"https", u"example.com"},
                    Case{u"zoom.us/j/1", u"", u""}, Case{u"tel:", u"tel", u""}));

TEST(Url, IsNotMadeOfTextThatIsNone) {
    for (const char16_t *text : {u"", u" ", u"https://exa mple.com", u"https://example.com\n",
                                 u"http://[::1", u"https://example.com:port/"})
        EXPECT_FALSE(Url::fromString(QString::fromUtf16(text)))
            << QString::fromUtf16(text).toStdString();
}

TEST(Url, IsNotMadeOfControlCharacters) {
    for (const char16_t unit : {0x00, 0x07, 0x1b, 0x7f, 0x80, 0x85, 0x9b, 0x9f})
        EXPECT_FALSE(Url::fromString(QStringLiteral("https://example.com/a") + QChar(unit)))
            << static_cast<int>(unit);
}

TEST(Url, IsNotMadeOfABackslashWhereBrowsersLookForTheHost) {
    for (const char *text :
         {"https://evil.example\\@zoom.us/j/1", "https://zoom.us\\.evil.example/",
          "https:\\\\evil.example/", "https:/\\evil.example/", "https://\\evil.example",
          "https://user\\:secret@zoom.us", "\\\\evil.example"})
        EXPECT_FALSE(Url::fromString(QString::fromLatin1(text))) << text;
}

TEST(Url, MayHoldABackslashBehindTheHost) {
    for (const char *text :
         {"https://example.com/a\\b", "https://example.com?a\\b", "https://example.com#a\\b"}) {
        const auto url = Url::fromString(QString::fromLatin1(text));
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->host(), QStringLiteral("example.com"));
    }
}

} // namespace
} // namespace vantrel
