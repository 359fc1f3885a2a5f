// An installed copy on a program folder of the user's own: the map page, its
// Leaflet and its icons are found beside the executable or in the installed
// data folder. The test lays out a copy of this test program with the page
// and runs the check inside it, with QV_PROGRAM_DIR on an empty folder.
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "map_test_support.h"
#include "platform/folders.h"
#include "platform/webview/web_view_module.h"
#include "support/temp_folder.h"

namespace map_test {
namespace {

namespace fs = std::filesystem;

constexpr char kChildProgramDir[] = "QV_MAP_TEST_PROGRAM_DIR";
constexpr char kChildPageDir[] = "QV_MAP_TEST_PAGE_DIR";
constexpr const char* kPageFiles[] = {"kdv.html", "leaflet.js", "leaflet.css", "panel_truck_32.png", "circle.ico"};

std::string FileUrl(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString();
}

// The module this build tree's programs load.
fs::path BuildModule() {
  for (const std::string& path : platform::detail::WebViewModuleCandidates(platform::GetExecutableFolder())) {
    if (fs::is_regular_file(path)) return path;
  }
  return {};
}

// An installed program looks beside itself and in its prefix's library
// folder only; a program of a build tree also up to the top of its tree.
TEST(WebViewModulePlaces, AnInstalledProgramLooksOnlyInItsPrefixABuildTreeProgramInItsTree) {
  qv::test::TempFolder root;
  const fs::path top = fs::path(root.Path()) / "build";
  const fs::path tests = top / "tests" / "map";
  const fs::path prefix = top / "tests" / "install-check";
  for (const fs::path& folder : {tests, prefix / "bin"}) fs::create_directories(folder);
  for (const fs::path& folder : {top, top / "tests", tests}) qv::test::WriteAll(folder / "cmake_install.cmake", "");

  const std::vector<std::string> installed = platform::detail::WebViewModuleCandidates((prefix / "bin").string());
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(installed[0], (prefix / "bin/quorvel-webview.so").string());
  EXPECT_EQ(fs::path(installed[1]).filename(), "quorvel-webview.so");
  EXPECT_EQ(fs::path(installed[1]).parent_path().filename(), "quorvel-setup");
  EXPECT_EQ(fs::path(installed[1]).lexically_relative(prefix).begin()->string().substr(0, 3), "lib");

  const std::vector<std::string> built = platform::detail::WebViewModuleCandidates(tests.string());
  ASSERT_EQ(built.size(), 4u);
  EXPECT_EQ(built[0], (tests / "quorvel-webview.so").string());
  EXPECT_EQ(built[2], (top / "tests/quorvel-webview.so").string());
  EXPECT_EQ(built[3], (top / "quorvel-webview.so").string());
}

// Run only inside the laid-out copy.
TEST(MapInstalledCopy, DISABLED_ShowsThePageOfTheFolderItWasLaidOutIn) {
  const char* programDir = std::getenv(kChildProgramDir);
  const char* pageDir = std::getenv(kChildPageDir);
  ASSERT_TRUE(programDir && pageDir);
  setenv(platform::kProgramDirVariable, programDir, 1);
  ProbedMapDlg map;
  ASSERT_TRUE(map.Create());
  ASSERT_TRUE(map.WaitLoaded());
  EXPECT_TRUE(map.loadOk);
  EXPECT_EQ(map.Browser()->LocationUrl().rfind(FileUrl(std::string(pageDir) + "/kdv.html"), 0), 0u)
      << map.Browser()->LocationUrl();
  ASSERT_TRUE(map.WaitReady());
  // Leaflet ran (the page's functions exist) and the icons are the copy's.
  map.SendPoint(1, MakePoint(55, 37, 9, 40, 7));
  const QJsonArray markers = map.Markers();
  ASSERT_EQ(markers.size(), 2);
  EXPECT_EQ(markers[0].toObject()["icon"].toString().toStdString(),
            FileUrl(std::string(pageDir) + "/panel_truck_32.png"));
  EXPECT_EQ(markers[1].toObject()["icon"].toString().toStdString(), FileUrl(std::string(pageDir) + "/circle.ico"));
  EXPECT_TRUE(fs::is_empty(programDir));
}

TEST(MapInstalledCopy, AnEmptyProgramFolderStillShowsTheMapFromBesideTheProgramOrTheDataFolder) {
  for (const char* pageFolder : {"bin", "share/quorvel-setup"}) {
    SCOPED_TRACE(pageFolder);
    qv::test::TempFolder root;
    const fs::path bin = fs::path(root.Path()) / "bin";
    const fs::path pages = fs::path(root.Path()) / pageFolder;
    const fs::path program = fs::path(root.Path()) / "user";
    for (const fs::path& folder : {bin, pages, program}) fs::create_directories(folder);
    const fs::path copy = bin / "test_map";
    fs::copy_file(fs::read_symlink("/proc/self/exe"), copy);
    for (const char* name : kPageFiles) fs::copy_file(fs::path(QV_MAP_PAGE_DIR) / name, pages / name);
    // The web view module where an install puts it.
    const fs::path module = platform::detail::WebViewModuleCandidates(bin.string())[1];
    fs::create_directories(module.parent_path());
    fs::copy_file(BuildModule(), module);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildProgramDir, QString::fromStdString(program.string()));
    env.insert(kChildPageDir, QString::fromStdString(pages.string()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(copy.string()),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=MapInstalledCopy.DISABLED_*"});
    ASSERT_TRUE(child.waitForFinished(kLoadWaitMs * 2));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace map_test
