// The application object: creates the Qt application with the program's name,
// starts the GUI-thread dispatcher and the hot-key filter, keeps the C
// numeric locale so that printf and atof use '.' whatever the user's locale,
// and gives Qt's own texts (standard buttons, file dialogs) in Russian, the
// language of the program, whatever the system's locale.
#pragma once
#include <memory>
#include <string>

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

// Qt's own texts in Russian from qtbase_ru.qm in folder (empty: Qt's
// translations folder). False when the file is not there or not a
// translation: those texts stay English and the program runs as before.
bool LoadQtTranslations(const std::string& folder = {});

// Creates an application object once for the process (for tests and tools
// that have no main of their own); it stays until the process exits.
void EnsureApplication();

}  // namespace platform
