// quellstone-sim: the simulators of the windows on the command line.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "simulator.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The reports are UTF-8 ("±"): a console shows them as such only in its UTF-8
// code page. The code page is the console's, shared with the shell that runs
// the program, so the shell gets its own back. Files and pipes get the same
// bytes either way.
class Utf8Console {
 public:
  Utf8Console() : m_previous(GetConsoleOutputCP()) {
    if (m_previous != 0) SetConsoleOutputCP(CP_UTF8);
  }
  ~Utf8Console() {
    std::cout.flush();  // what is still buffered goes out in UTF-8 too
    if (m_previous != 0) SetConsoleOutputCP(m_previous);
  }
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  UINT m_previous;
};

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  const Utf8Console console;
  // A log on standard input is read as bytes, as a log file is: CR LF line
  // ends reach the reader as they stand, and a stray Ctrl+Z ends nothing.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
#ifdef SIGPIPE
  // Output to a pipe that its reader has closed is a write that fails, which
  // the program reports with its exit code 1, as its help says: not a signal
  // that ends it before it can.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quellstone::cli::runSimulator(args, std::cin, std::cout, std::cerr);
}
