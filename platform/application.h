// The application object: creates the Qt application with the program's name,
// starts the GUI-thread dispatcher and the hot-key filter, and keeps the C
// numeric locale so that printf and atof use '.' whatever the user's locale.
#pragma once
#include <memory>

class QApplication;

namespace platform {

inline constexpr char kApplicationName[] = "Quorvel-Setup";

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static bool Exists();

 private:
  std::unique_ptr<QApplication> app_;
};

// Creates an application object once for the process (for tests and tools
// that have no main of their own); it stays until the process exits.
void EnsureApplication();

}  // namespace platform
