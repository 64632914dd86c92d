/*
 * Checks which texts pass as a web address and how a mail address is turned into a mailto link.
 * The first test is a table of accepted and refused texts, the second compares whole encoded
 * results.
 */
#include "Addresses.h"

#include <gtest/gtest.h>

// The scheme may be in any case, but a host is required, a port must be digits ("8o" ends in a
// letter) and "%" needs two hex digits. Letters outside ASCII must come encoded: %C3%A9 passes,
// the raw bytes C3 A9 do not.
TEST(IsWebAddress, TakesOnlyAbsoluteHttpAddressesWithAHost) {
    const struct {
        const char* text;
        bool web;
    } cases[] = {
        {"https://www.drovanta.example/", true},
        {"HTTP://WWW.DROVANTA.EXAMPLE/", true},
        {"http://nieuw.drovanta.example/pad?x=1#deel", true},
        {"http://drovanta.example", true},
        {"http://gast@drovanta.example:8080/", true},
        {"http://[::1]:8080/", true},
        {"http://drovanta.example/%C3%A9", true},
        {"", false},
        {"www.drovanta.example", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"ftp://drovanta.example/", false},
        {"javascript:alert(1)", false},
        {"mailto:info@drovanta.example", false},
        {"http:drovanta.example", false},
        {"http://", false},
        {"http:///pad", false},
        {"http://:80/", false},
        {"http://drovanta.example:8o/", false},
        {"http://drovanta example/", false},
        {"http://drovanta.example/\" --nieuw", false},
        {"http://drovanta.example/%zz", false},
        {"http://drovanta.example/\xc3\xa9", false},
        {"http://drovanta.example/\n", false},
        {"https\\://drovanta.example/", false},
    };
    for (const auto& address : cases) {
        EXPECT_EQ(face::IsWebAddress(address.text), address.web) << address.text;
    }
}

TEST(MailtoAddress, EncodesWhatCouldEndTheAddressOrBendACommandLine) {
    EXPECT_EQ(face::MailtoAddress(""), "mailto:");
    EXPECT_EQ(face::MailtoAddress("zarvelingtop@drovanta.example"),
              "mailto:zarvelingtop@drovanta.example");
    EXPECT_EQ(face::MailtoAddress("a.b-c_d+e@x.example"), "mailto:a.b-c_d+e@x.example");
    // "%" is encoded too, as %25; otherwise "%d?" could be read as the start of an escape.
    EXPECT_EQ(face::MailtoAddress("a b\"c%d?e&f\\g"), "mailto:a%20b%22c%25d%3Fe%26f%5Cg");
    // Encoding goes byte by byte, so one accented letter in UTF-8 gives two escapes.
    EXPECT_EQ(face::MailtoAddress("caf\xc3\xa9@x"), "mailto:caf%C3%A9@x");
}
