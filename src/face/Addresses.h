#pragma once

#include <string>
#include <string_view>

// What the pop-up menu hands to the desktop. The texts come from the settings store, which any
// program of the user can write, and the desktop opens whatever it is given: a program, a local
// file, a handler with arguments. So only a web address goes as it is, and the contact address
// goes only as a mail address, with every character that could end it or bend a handler's
// command line percent-encoded.
namespace face {

// True for an absolute http or https address (either in any case) with a host, written only in
// the characters a URL may hold as they stand.
bool IsWebAddress(std::string_view text);

// "mailto:" followed by the contact address, percent-encoded but for the letters, digits and
// the characters a mail address is written with.
std::string MailtoAddress(std::string_view contactAddress);

}  // namespace face
