// The options of a site as it will be served: what each changes in a run, their faults, and their
// keys in the config file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

namespace zarvelingtop {
namespace {

// A site as a generator writes it for https://example.org/docs/: clean URLs, root paths under
// the base path, a link to the blog beside it on the host, a letter in another case, a
// stylesheet with a font that is not there, and a ".." above the site root.
class ServedSiteOptions : public ::testing::Test {
  protected:
    ServedSiteOptions() {
        project.Write("site/index.html",
                      "<a href=\"https://example.org/docs/install\">\n"
                      "<a href=\"/docs/guide/\">\n"
                      "<a href=\"/blog/\">\n"
                      "<img src=\"Images/Logo.png\">\n"
                      "<link rel=\"stylesheet\" href=\"css/site.css\">\n"
                      "<a href=\"../up.html\">\n");
        project.Write("site/install.html", "");
        project.Write("site/guide/index.html", "");
        project.Write("site/images/logo.png", "");
        project.Write("site/img/bg.png", "");
        project.Write("site/css/site.css",
                      "body { background: url(../img/bg.png) }\n"
                      "@font-face { src: url(../fonts/gone.woff2) }\n");
    }

    CliRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--no-config", "--format=gnu"});
        return RunCli(args, project.path());
    }

    // "line:column: message" of site/index.html.
    static std::string Index(const std::string& placeAndMessage) {
        return TempDir::Native("site/index.html") + ":" + placeAndMessage + "\n";
    }

    TempDir project;
};

TEST_F(ServedSiteOptions, EachOptionReadsTheSiteAsItsServerServesIt) {
    const std::string missingGuide = Index("2:10: ontbrekend bestand: /docs/guide/");
    const std::string missingBlog = Index("3:10: ontbrekend bestand: /blog/");
    const std::string logoCase =
        Index("4:11: ontbrekend bestand (bestaat als images/logo.png): Images/Logo.png");
    const std::string missingUp = Index("6:10: ontbrekend bestand: ../up.html");
    const std::string missingInstall =
        Index("1:10: ontbrekend bestand: https://example.org/docs/install");
    const std::string missingFont =
        TempDir::Native("site/css/site.css") + ":2:23: ontbrekend bestand: ../fonts/gone.woff2\n";
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        // Read as a folder: the site's address is elsewhere, "/docs/" a folder of the site.
        {{"--html", "--exact-case", "site"}, missingGuide + missingBlog + logoCase + missingUp},
        // Its address and base path: "/blog/", and "../up.html" above the base path, are another
        // site's on the host.
        {{"--html", "--exact-case", "--site-url=https://example.org/docs", "site"},
         missingInstall + logoCase},
        {{"--html", "--exact-case", "--base-path", "/docs/", "site"}, logoCase},
        {{"--html", "--exact-case", "--site-url=http://EXAMPLE.org:80/docs/", "--clean-urls",
          "site"},
         logoCase},
        {{"--html", "--exact-case", "--site-url=https://example.org/docs/",
          "--clean-urls=xhtml,.htm", "site"},
         missingInstall + logoCase},
        {{"--html", "--exact-case", "--site-url=https://example.org/docs/", "--clean-urls", "--css",
          "site"},
         logoCase + missingFont},
        // A link to another host is elsewhere; what follows an address is read from the site root,
        // whatever the base path, which only root paths begin with.
        {{"--html", "--exact-case", "--site-url=https://example.net/docs/", "site"}, logoCase},
        {{"--html", "--exact-case", "--site-url=https://example.org/", "--base-path=/docs",
          "--clean-urls", "site"},
         missingInstall + logoCase},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, c.out.empty() ? 0 : 1) << result.err;
        EXPECT_EQ(result.out, c.out) << "arguments: " << testing::PrintToString(c.args);
    }
}

TEST_F(ServedSiteOptions, FaultsSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--html", "--site-url", "example.org/docs/", "site"},
         "geen geldig adres voor --site-url (http:// of https://, een host en een pad zonder ? "
         "of #): example.org/docs/"},
        {{"--html", "--site-url=https://example.org/?x", "site"},
         "geen geldig adres voor --site-url (http:// of https://, een host en een pad zonder ? "
         "of #): https://example.org/?x"},
        {{"--html", "--base-path=/docs#x", "site"}, "geen geldig pad voor --base-path: /docs#x"},
        {{"--html", "--clean-urls=html,,php", "site"},
         "geen geldige extensies voor --clean-urls: html,,php"},
        {{"--html", "--clean-urls=a/b", "site"}, "geen geldige extensies voor --clean-urls: a/b"},
        {{"--html", "--clean-urls=", "site"}, "optie --clean-urls verwacht een waarde na \"=\""},
        {{"--html", "--site-url=https://a.example/x/", "--site-url=https://b.example/y/", "site"},
         "de adressen van --site-url hebben verschillende paden: geef --base-path op"},
        {{"--css", "site"},
         "--site-url, --base-path, --clean-urls en --css gelden alleen met --html"},
        {{"--clean-urls", "site"},
         "--site-url, --base-path, --clean-urls en --css gelden alleen met --html"},
        {{"--html", "--css=ja", "site"}, "onbekende optie: --css=ja"},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(result.err,
                  "zarvelingtop-cli: " + c.err + "\nProbeer 'zarvelingtop-cli --help'.\n")
            << testing::PrintToString(c.args);
    }
}

TEST_F(ServedSiteOptions, TheirKeysInTheConfigFile) {
    project.Write("zarvelingtop.toml",
                  "dir = \"site\"\nhtml = true\nexact-case = true\n"
                  "site-url = [\"https://example.org/docs/\"]\nclean-urls = true\ncss = true\n");
    const CliRun result = RunCli({"--format=gnu"}, project.path());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, Index("4:11: ontbrekend bestand (bestaat als images/logo.png): "
                                "Images/Logo.png") +
                              TempDir::Native("site/css/site.css") +
                              ":2:23: ontbrekend bestand: ../fonts/gone.woff2\n");
    // The command line's list replaces the file's; false is as if the key were not there.
    project.Write("zarvelingtop.toml",
                  "dir = \"site\"\nhtml = true\nexact-case = true\nbase-path = \"/docs/\"\n"
                  "site-url = [\"https://example.net/\"]\nclean-urls = false\n");
    const CliRun replaced =
        RunCli({"--format=gnu", "--site-url=https://example.org/docs/"}, project.path());
    EXPECT_EQ(replaced.out,
              Index("1:10: ontbrekend bestand: https://example.org/docs/install") +
                  Index("4:11: ontbrekend bestand (bestaat als images/logo.png): Images/Logo.png"));

    const struct {
        std::string file;
        std::string err;
    } faults[] = {
        {"html = true\nclean-urls = 3\n",
         "zarvelingtop.toml:2: sleutel clean-urls verwacht true, false of een tekst"},
        {"html = true\nclean-urls = \"\"\n",
         "zarvelingtop.toml:2: sleutel clean-urls verwacht een waarde"},
        {"html = true\nsite-url = \"https://example.org/\"\n",
         "zarvelingtop.toml:2: sleutel site-url verwacht een lijst van teksten"},
        {"html = true\nsite-url = [\"example.org\"]\n",
         "zarvelingtop.toml:2: geen geldig adres voor site-url (http:// of https://, een host en "
         "een pad zonder ? of #): example.org"},
        {"html = true\ncss = \"ja\"\n", "zarvelingtop.toml:2: sleutel css verwacht true of false"},
        {"html = true\nclean-urls = \"php,\"\n",
         "zarvelingtop.toml:2: geen geldige extensies voor clean-urls: php,"},
    };
    for (const auto& c : faults) {
        project.Write("zarvelingtop.toml", c.file);
        const CliRun fault = RunCli({"site"}, project.path());
        EXPECT_EQ(fault.status, 2) << c.file;
        EXPECT_EQ(fault.err, "zarvelingtop-cli: " + c.err + "\n") << c.file;
    }
}

}  // namespace
}  // namespace zarvelingtop
