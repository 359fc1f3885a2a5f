// Shell services: the file open and save dialogs, the folder picker, the
// clipboard and opening a file with the desktop's default program. Dialogs
// run on the GUI thread whoever calls; tests install an answerer instead.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct FileDialogOptions {
  HWND owner;
  std::string title;
  std::string initial;      // a file name or path; a pattern such as "*.qvp" only filters
  std::string default_ext;  // appended to a typed name without an extension
  // Windows form: "Текстовые документы (*.txt)|*.txt|Все файлы|*.*||"
  std::string filter;
  bool must_exist = false;       // open: only existing files
  bool overwrite_prompt = true;  // save: ask before replacing a file
};

std::optional<std::string> GetOpenFileName(const FileDialogOptions& options);
std::optional<std::string> GetSaveFileName(const FileDialogOptions& options);
std::optional<std::string> BrowseForFolder(HWND owner, std::string_view title, std::string_view initial_folder);

bool SetClipboardText(std::string_view text);
std::string GetClipboardText();

// For tests: while one lives, the clipboard cannot be opened, as when another
// program holds it open (SetClipboardText fails).
class ScopedHeldClipboard {
 public:
  ScopedHeldClipboard();
  ~ScopedHeldClipboard();
  ScopedHeldClipboard(const ScopedHeldClipboard&) = delete;
  ScopedHeldClipboard& operator=(const ScopedHeldClipboard&) = delete;
};

// Opens path with the desktop's default program ("open" verb).
bool ShellOpen(const std::string& path);

// The Qt filter string for a Windows filter ("*.*" becomes "*").
std::string QtFilterOf(std::string_view windows_filter);

// For tests: what a shell call would have shown, answered by a function.
struct ShellRequest {
  enum Kind { OpenFile, SaveFile, Folder, Open } kind = OpenFile;
  FileDialogOptions options;  // title and initial for Folder; initial = path for Open
};
// Returns the chosen path, or nullopt for Cancel (for Open: nullopt = failed).
using ShellAnswerer = std::function<std::optional<std::string>(const ShellRequest&)>;

class ScopedShellAnswers {
 public:
  explicit ScopedShellAnswers(std::vector<std::optional<std::string>> answers = {});
  ~ScopedShellAnswers();
  ScopedShellAnswers(const ScopedShellAnswers&) = delete;
  ScopedShellAnswers& operator=(const ScopedShellAnswers&) = delete;
  std::vector<ShellRequest> Requests() const;

 private:
  struct State;
  State* state_;
};

}  // namespace platform
