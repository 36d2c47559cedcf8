// A main for a fuzz target without libFuzzer.
//
//   fuzz_NAME_replay PATH...
//       Runs the target once on every file (a folder: every file below it, in
//       name order). CI replays each target's corpus this way.
//   fuzz_NAME_replay --mutate SECONDS CORPUS [CURRENT]
//       A plain mutation loop for machines without clang: random edits of the
//       corpus files run for SECONDS. The input being run is written to
//       CURRENT first (default CORPUS/../NAME.current), so a crash leaves it
//       behind; the file is removed when the loop ends cleanly.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files of the paths, folders walked in name order.
std::vector<fs::path> Inputs(const std::vector<std::string>& paths) {
  std::vector<fs::path> files;
  for (const auto& path : paths) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::recursive_directory_iterator(path, ec))
        if (entry.is_regular_file(ec)) found.push_back(entry.path());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.emplace_back(path);
    }
  }
  return files;
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

int Replay(const std::vector<std::string>& paths) {
  const auto files = Inputs(paths);
  if (files.empty()) {
    std::fprintf(stderr, "no inputs found\n");
    return 1;
  }
  for (const auto& file : files) Run(ReadFile(file));
  std::printf("replayed %zu inputs\n", files.size());
  return 0;
}

// Values that often break parsers of numbers and structure.
const std::string_view kTokens[] = {"0",          "-1",    "2147483647", "-2147483648",
                                    "4294967296", "1e300", "-1e300",     "18446744073709551615",
                                    "1.5",        "nan",   "inf",        "null",
                                    "[]",         "{}",    "\"\"",       "true",
                                    "\n",         "\xff",  "\0"};

std::string Mutate(std::string input, const std::vector<std::string>& corpus,
                   std::mt19937_64& rng) {
  auto below = [&](std::size_t n) { return n == 0 ? 0 : std::size_t(rng() % n); };
  const int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 7) {
      case 0:  // flip a bit
        if (!input.empty()) input[below(input.size())] ^= char(1u << (rng() % 8));
        break;
      case 1:  // a random byte
        if (!input.empty()) input[below(input.size())] = char(rng());
        break;
      case 2:  // insert bytes
        input.insert(below(input.size() + 1), std::string(1 + below(8), char(rng())));
        break;
      case 3: {  // delete a range
        if (input.empty()) break;
        const std::size_t at = below(input.size());
        input.erase(at, 1 + below(std::min<std::size_t>(64, input.size() - at)));
        break;
      }
      case 4: {  // repeat a range
        if (input.empty()) break;
        const std::size_t at = below(input.size());
        const std::string part = input.substr(at, 1 + below(32));
        input.insert(below(input.size() + 1), part);
        break;
      }
      case 5: {  // an interesting token
        const auto token = kTokens[below(std::size(kTokens))];
        input.insert(below(input.size() + 1), token.data(), std::max<std::size_t>(1, token.size()));
        break;
      }
      default: {  // splice in part of another input
        const std::string& other = corpus[below(corpus.size())];
        if (other.empty()) break;
        const std::size_t from = below(other.size());
        input.insert(below(input.size() + 1), other.substr(from, 1 + below(256)));
        break;
      }
    }
  }
  return input;
}

int MutationLoop(double seconds, const fs::path& corpusDir, fs::path current) {
  std::vector<std::string> corpus;
  for (const auto& file : Inputs({corpusDir.string()})) corpus.push_back(ReadFile(file));
  if (corpus.empty()) corpus.emplace_back();
  if (current.empty())
    current = corpusDir.parent_path() / (corpusDir.filename().string() + ".current");
  std::mt19937_64 rng(std::random_device{}());
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::uint64_t runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    const std::string input = Mutate(corpus[rng() % corpus.size()], corpus, rng);
    std::ofstream(current, std::ios::binary | std::ios::trunc) << input;
    Run(input);
    ++runs;
  }
  std::error_code ec;
  fs::remove(current, ec);
  std::printf("%llu mutated inputs ran without a crash\n", static_cast<unsigned long long>(runs));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--mutate") {
    if (args.size() < 3) {
      std::fprintf(stderr, "usage: %s --mutate SECONDS CORPUS [CURRENT]\n", argv[0]);
      return 2;
    }
    return MutationLoop(std::strtod(args[1].c_str(), nullptr), args[2],
                        args.size() > 3 ? fs::path(args[3]) : fs::path());
  }
  if (args.empty()) {
    std::fprintf(stderr, "usage: %s PATH... | --mutate SECONDS CORPUS [CURRENT]\n", argv[0]);
    return 2;
  }
  return Replay(args);
}
