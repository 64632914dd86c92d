#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "target/AnchorLookup.h"
#include "target/FileExistence.h"
#include "target/FolderListings.h"
#include "target/LinkTarget.h"
#include "target/ListedNames.h"
#include "target/ServedSite.h"
#include "util/FlatStringMap.h"
#include "util/LinkReading.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The names of a folder's index page, when a run names none.
inline constexpr std::array<std::string_view, 2> kDefaultIndexNames = {"index.html", "index.htm"};

// How a run decides what its link values name.
struct LinkRules {
    LinkReading reading = LinkReading::Plain;
    // Read as HTML: the folder that values beginning with a single "/" start from (absolute, or
    // relative to the current directory).
    std::string siteRoot = "/";
    // Read as HTML: the names of a folder's index page, which a link to the folder opens.
    std::vector<std::string> indexNames{kDefaultIndexNames.begin(), kDefaultIndexNames.end()};
    // Read as HTML: how the site is served (its addresses, its base path, clean URLs).
    ServedSite served{};
    // A target is there only with the case of its letters as its folders list them, below the
    // site root (or below the folders it shares with it), also where the file system finds a
    // file by any case of its letters (Windows, macOS): as a server on Linux finds it.
    bool exactCase = false;
};

// Decides whether a link value names a missing local target. A site's pages repeat the same values
// over and over, so each distinct value is decided once per base and then only looked up. The
// target's path is resolved as a browser resolves it (against the page's folder, or the base its
// base element names, dot segments removed in the text), so every spelling of one file (a.htm,
// ./a.htm, ../top/a.htm, an absolute path) is one question to the file system, asked once per run.
//
// By the plain rule a target exists when a regular file is there (symbolic links followed); a
// folder does not count. Read as HTML, a target that names a folder (its path ends in "/", or it
// is a folder) exists when the folder holds one of the index pages; with clean URLs, a path that
// names no file is there when the path with one of their extensions is a file. A server's rules
// follow the site's (ServedSite): a value outside its base path, or on its host outside all its
// addresses, names another site, and is passed over.
//
// Given anchors, a value with a fragment that names an existing HTML page (the folder's index
// page, for a folder) is there only when that page holds the fragment's element (see
// FragmentRules.h for the fragments that need none, and the pages that are not searched). A value
// without a path ("#intro") names its own page, or the document the page's base element names: its
// verdict is decided per page, not kept per base.
// When the anchors can tell only later (the page is still to be read), the value is Undecided,
// with the question to ask them for its answer, and no verdict is kept: deciding it again later
// asks them again.
class LinkVerdicts {
  public:
    explicit LinkVerdicts(LinkRules rules = {}, AnchorLookup* anchors = nullptr);

    // Elsewhere and OtherSite are passed over, not checked: Elsewhere names no local target (a
    // web or mail address, another scheme, a network path; by the plain rule also a value that
    // holds "http:" or "mailto:" or no dot; a relative value read against a base on the web),
    // OtherSite another site on the site's host (outside the base path, or on the host of the
    // site's addresses outside their paths).
    enum class Verdict : std::uint8_t {
        Present,
        MissingFile,
        MissingFragment,
        Undecided,
        OtherSite,
        Elsewhere
    };

    // A verdict, and for Undecided the question that the anchors will answer.
    struct Decision {
        Verdict verdict = Verdict::Present;
        AnchorQuestion question = 0;
    };

    // Where values are read from, with the verdicts of the values read there: values of pages
    // with the same base share them.
    struct Base {
        std::string folder;  // absolute, ending in "/"
        bool local = true;   // false: a base element named a web address, so only file: URLs are
                             // local
        FlatStringMap verdicts;  // a Verdict, or kNamesDocument
        Base* parent = nullptr;  // the base of the folder above, once asked for
    };

    // What a page's values without a path ("#intro", "") name: the page itself, or the document
    // that its base element names, which a browser opens for them and which may be missing.
    struct Document {
        std::string path;          // absolute; empty: a document on the web
        bool namedByBase = false;  // false: the page itself, which is there
    };

    // Keeps the listing of a folder read to list the pages (its path as the listing names it),
    // the names with the types it tells (FolderReader::Type): the folder need not be read again
    // for the targets in it.
    void KeepListing(std::string_view folder, FlatStringMap entries);

    // The base of the pages of a folder (as a page's path gives it, ending in "/", or empty).
    Base& BaseOfPage(std::string_view folder);
    // The base that a page of the folder gets from its base element's value (decoded). document
    // becomes the document that the base names, local or on the web; a base without a path
    // leaves it as it was.
    Base& BaseOfElement(std::string_view folder, std::string_view value, Document& document);

    // What the value (decoded as the run reads it), read against base in a page whose values
    // without a path name document, names. A value the rules pass over is present. Throws IoError
    // when the file system or the anchors cannot tell.
    Decision Decide(Base& base, std::string_view value, const Document& document);

    // The path that a value was found missing at, as Decide read it (absolute, written as the
    // system writes paths): the missing target, or the page that lacks the fragment's element.
    std::string TestedPathOf(Base& base, std::string_view value, const Document& document);

    // The file that the value (read against base in a page whose values without a path name
    // document) opens, when it names one that is there: the target, a folder's index page, or
    // the file of a clean URL (absolute, with "/"); nothing for a value that names no local
    // file, or one that is missing.
    std::optional<std::string> OpenedPathOf(Base& base, std::string_view value,
                                            const Document& document);

    // Whether the value is an address of the web that only the site's own addresses make a link
    // into the site: a link that is no link to follow (a page's canonical address) is not read
    // through them.
    bool NamesSiteByItsAddress(std::string_view value) const;

    // A path as TestedPathOf resolves it (with "/"), written as the system writes paths.
    static std::string SystemSpelling(std::string path);

    // For a target found missing at a path that TestedPathOf gave: the path of the file a browser
    // would open for it if the letters a to z of the names below the site root were compared
    // without regard to case, as Windows and macOS compare them (absolute, with "/"); nothing
    // when there is none there either.
    std::optional<std::string> ExistingIgnoringCase(std::string_view testedPath);

  private:
    // Stored for a value without a path: what it names depends on the page, not on the base, so
    // each page decides it anew.
    static constexpr std::uint8_t kNamesDocument = 0xFF;

    // A value read in a base as the same value's rest is read in a base above it.
    struct Above {
        Base* base;
        std::string_view value;
    };

    Base& BaseAt(std::string folder);
    std::optional<Above> AboveBase(Base& base, std::string_view value);
    Decision DecideDocument(const LinkTarget& target, const Document& document);
    Decision DecideTarget(const Base& base, const LinkTarget& target);
    Decision DecideAt(const std::string& path, const LinkTarget& target);
    bool ChecksFragment(const LinkTarget& target) const;
    Decision FragmentDecision(std::string_view page, std::string_view fragment);
    const LinkTarget& TargetOf(std::string_view value);
    // The path of the target read against base into path; false: another site on the same host.
    bool PathOf(const Base& base, const LinkTarget& target, std::string& path) const;
    // Whether the target at path is there; if so and opened is given, the file a browser opens
    // for it goes there: the path itself, the folder's index page, or the path of a clean URL.
    // Ignoring case, a name below the site root may be spelled as listed in another case, and
    // opened is the file spelled as listed.
    bool Exists(const std::string& path, std::string* opened = nullptr, bool ignoringCase = false);
    bool HasIndexPage(const std::string& folder, std::string* opened, bool ignoringCase);
    // Whether a regular file is at path, for Exists; if so and spelled is given, its spelling
    // goes there.
    bool IsFile(const std::string& path, std::string* spelled, bool ignoringCase);
    // The length of what path shares with the site root, up to a "/": the part of a path whose
    // letters' case is as given, not as listed.
    std::size_t CaseFrom(std::string_view path) const;

    const LinkRules rules_;
    AnchorLookup* const anchors_;
    const std::string root_;  // the site root, absolute, ending in "/"
    std::unordered_map<std::string, Base, TransparentStringHash, std::equal_to<>>
        bases_;  // by folder
    Base elsewhere_{{}, false, {}};
    std::unordered_map<std::string, Base*, TransparentStringHash, std::equal_to<>> pageFolders_;
    // Pages come folder by folder, so the folder of the last question is nearly always the next's.
    const std::string* lastFolderName_ = nullptr;
    Base* lastBase_ = nullptr;
    FolderListings listings_;
    FileExistence files_{listings_};
    ListedNames names_{listings_};  // for the case of a target's letters
    // The paths tested for missing targets that no file in another case of letters answers.
    FlatStringMap inNoOtherCase_;
    // The target and the path of the value being decided, kept so that their memory serves the
    // next value too.
    LinkTarget target_;
    std::string path_;
};

}  // namespace zarvelingtop
