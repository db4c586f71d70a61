// Runs a fuzz target as an ordinary test program, so every build checks it
// even without a fuzzing compiler: first the saved inputs, then, with
// --edits=N, N inputs made from them by random edits. The edits come
// from a generator of our own seeded by --seed, so every run on every
// machine tries the same inputs. Each other argument is a file or a folder
// of inputs. A failing input is saved in the working folder as
// <program>-failed-input, or <program>-edits-failed-input with --edits.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Set only in a sanitizer build: called when a sanitizer stops the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- the input under test, kept for a failure report ----

const Bytes* currentInput = nullptr;
char currentName[512] = "";
char failedInputFile[256] = "failed-input";

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t wrote = ::write(fd, bytes, size);
    if (wrote <= 0) return;
    bytes += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
}

// Async-signal-safe: plain writes only.
void SaveFailedInput() {
  if (currentInput == nullptr) return;
  const char* message = "failing input: ";
  WriteAll(2, message, std::strlen(message));
  WriteAll(2, currentName, std::strlen(currentName));
  const char* saved = ", saved as ";
  WriteAll(2, saved, std::strlen(saved));
  WriteAll(2, failedInputFile, std::strlen(failedInputFile));
  WriteAll(2, "\n", 1);
  const int fd = ::open(failedInputFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  WriteAll(fd, currentInput->data(), currentInput->size());
  ::close(fd);
  currentInput = nullptr;
}

void OnAbort(int) {
  SaveFailedInput();
  signal(SIGABRT, SIG_DFL);
  raise(SIGABRT);
}

void Run(const Bytes& input, const std::string& name) {
  std::snprintf(currentName, sizeof currentName, "%s", name.c_str());
  currentInput = &input;
  LLVMFuzzerTestOneInput(input.data(), input.size());
  currentInput = nullptr;
}

// ---- random edits ----

// splitmix64: the same numbers from every compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // 0 .. bound-1; bound > 0.
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

 private:
  std::uint64_t state_;
};

constexpr std::size_t kMaxInputSize = 4096;

// Bytes that steer the readers: line ends, blanks, signs, digits, number
// prefixes, separators, and the ends of the byte range.
constexpr char kTellingBytesText[] = "\r\n \t\0-+0159xX$.,'eE\x7f\x80\xff";
constexpr std::string_view kTellingBytes(kTellingBytesText, sizeof kTellingBytesText - 1);

// Texts the readers give meaning to.
constexpr std::string_view kTokens[] = {"TRUE",       "FALSE", "\r\n",       "2147483647",          "-2147483648",
                                        "2147483648", "0x",    "0xFFFFFFFF", "$7fffffff",           "1e4932",
                                        "1e-4951",    "0.5",   "-0",         "99999999999999999999"};

std::uint8_t TellingByte(Random& random) {
  return static_cast<std::uint8_t>(kTellingBytes[random.Below(kTellingBytes.size())]);
}

// One edit of `input`; `corpus` gives the material for splices.
void Edit(Bytes& input, const std::vector<Bytes>& corpus, Random& random) {
  const std::size_t size = input.size();
  switch (random.Below(8)) {
    case 0:  // flip one bit
      if (size > 0) input[random.Below(size)] ^= static_cast<std::uint8_t>(1u << random.Below(8));
      break;
    case 1:  // replace a byte by a telling one
      if (size > 0) input[random.Below(size)] = TellingByte(random);
      break;
    case 2:  // insert a telling byte
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(size + 1)), TellingByte(random));
      break;
    case 3:  // insert any byte
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(size + 1)),
                   static_cast<std::uint8_t>(random.Below(256)));
      break;
    case 4: {  // erase a run
      if (size == 0) break;
      const std::size_t at = random.Below(size);
      const std::size_t length = 1 + random.Below(std::min<std::size_t>(size - at, 16));
      input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                  input.begin() + static_cast<std::ptrdiff_t>(at + length));
      break;
    }
    case 5: {  // copy a run of the input elsewhere into it
      if (size == 0) break;
      const std::size_t from = random.Below(size);
      const std::size_t length = 1 + random.Below(std::min<std::size_t>(size - from, 32));
      const Bytes run(input.begin() + static_cast<std::ptrdiff_t>(from),
                      input.begin() + static_cast<std::ptrdiff_t>(from + length));
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(size + 1)), run.begin(), run.end());
      break;
    }
    case 6: {  // insert a token
      const std::string_view token = kTokens[random.Below(std::size(kTokens))];
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.Below(size + 1)), token.begin(), token.end());
      break;
    }
    default: {  // keep a head, take the tail of another input
      const Bytes& other = corpus[random.Below(corpus.size())];
      const std::size_t keep = random.Below(size + 1);
      const std::size_t from = random.Below(other.size() + 1);
      input.resize(keep);
      input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      break;
    }
  }
  if (input.size() > kMaxInputSize) input.resize(kMaxInputSize);
}

// ---- reading the saved inputs ----

bool ReadInput(const std::filesystem::path& path, std::vector<Bytes>& corpus, std::vector<std::string>& names) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  corpus.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  names.push_back(path.string());
  return true;
}

bool NumberOption(std::string_view argument, std::string_view name, std::uint64_t& value) {
  if (argument.substr(0, name.size()) != name) return false;
  value = std::strtoull(std::string(argument.substr(name.size())).c_str(), nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  signal(SIGABRT, OnAbort);
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(SaveFailedInput);

  std::uint64_t edits = 0;
  std::uint64_t seed = 1;
  std::vector<Bytes> corpus;
  std::vector<std::string> names;
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (NumberOption(argument, "--edits=", edits) || NumberOption(argument, "--seed=", seed)) continue;
    std::filesystem::path root(argv[i]);
    if (std::filesystem::is_directory(root)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());  // the same order on every file system
      for (const auto& file : files) failures += ReadInput(file, corpus, names) ? 0 : 1;
    } else {
      failures += ReadInput(root, corpus, names) ? 0 : 1;
    }
  }
  // The corpus run and the edits run of one program may run side by side.
  std::snprintf(failedInputFile, sizeof failedInputFile, "%s-%sfailed-input",
                std::filesystem::path(argv[0]).filename().c_str(), edits > 0 ? "edits-" : "");
  // An empty corpus is a broken test, not a passing one.
  if (failures > 0) return 1;
  if (corpus.empty()) {
    std::fprintf(stderr, "no inputs to run\n");
    return 1;
  }

  for (std::size_t i = 0; i < corpus.size(); ++i) Run(corpus[i], names[i]);
  std::printf("replayed %zu inputs\n", corpus.size());

  Random random(seed);
  for (std::uint64_t i = 0; i < edits; ++i) {
    Bytes input = corpus[random.Below(corpus.size())];
    const std::size_t count = 1 + random.Below(4);
    for (std::size_t e = 0; e < count; ++e) Edit(input, corpus, random);
    Run(input, "edited input " + std::to_string(i) + " of seed " + std::to_string(seed));
  }
  if (edits > 0)
    std::printf("ran %llu edited inputs of seed %llu\n", static_cast<unsigned long long>(edits),
                static_cast<unsigned long long>(seed));
  return 0;
}
