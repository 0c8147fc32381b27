// The application object and Halt: create the forms, run the message loop, and
// end the program the two ways a user can (terminating the loop, or at once).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vcl {

class TForm;
class ApplicationPeer;

class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Starts the platform's windowing (adopting one that already runs, as under
  // a test runner) and sets the program-wide look: style and font.
  void Initialize();

  // The program's id, as its menu entry is named: desktops group its windows
  // by it.
  void setAppId(std::string_view id);
  // Every window shows the program's own icon, the pictures the build embedded
  // in it: on Windows its first icon, which Explorer shows too; with Qt the
  // pictures of its resource folder "icons".
  void useProgramIcon();

  // Creates a form, fills `variable` before the form's OnCreate runs, and shows
  // a form designed visible at once. The first form created is the main form.
  template <class F>
  void CreateForm(F*& variable) {
    F* form = new F();
    variable = form;
    adoptForm(form, [&variable] { variable = nullptr; });
  }

  // Shows the main form, runs the message loop until Terminate, then shuts
  // down: the forms are destroyed and their variables become null.
  void Run();
  void Terminate();

  // Runs `call` from the message loop, after whatever waits there already.
  void Post(std::function<void()> call);
  // Handles whatever input and messages wait, then returns.
  void ProcessMessages();

  TForm* MainForm() const { return m_mainForm; }
  bool Terminated() const { return m_terminated; }

  // Destroys every form, newest first, and nulls its variable; then the next
  // form created becomes the main form again. Halt and Run end with it.
  void DestroyForms();
  // DestroyForms, then the platform's windowing if Initialize started it.
  void Shutdown();

 private:
  struct OwnedForm {
    TForm* form;
    std::function<void()> clearVariable;
  };

  void adoptForm(TForm* form, std::function<void()> clearVariable);
  void runMessageLoop();
  void quitMessageLoop();

  std::unique_ptr<ApplicationPeer> m_peer;
  std::vector<OwnedForm> m_forms;
  TForm* m_mainForm = nullptr;
  bool m_terminated = false;
};

// The program-wide application object.
extern TApplication* const Application;

// Ends the program at once: the forms are destroyed, static objects finalised,
// and the process exits with code 0. Does not return unless a test replaced it.
void Halt();

// Tests observe Halt instead of dying; an empty handler restores the real one.
void setHaltHandler(std::function<void()> handler);

}  // namespace vcl
