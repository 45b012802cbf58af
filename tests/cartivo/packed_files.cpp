/*
 * Test helpers for packed map files on disk: a temporary folder that is removed with all it holds
 * when it goes out of scope, whole-file reads and writes, packing and unpacking by running the
 * system gzip as a child, and small shell scripts that can be run in its place. Packing and
 * unpacking go through side files next to the target (".plain", ".copy.gz", ".copy"), since gzip
 * replaces its input file by the output named with or without ".gz".
 */
#include "packed_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "qz/run_and_wait.h"

namespace cartivo_test {

namespace fs = std::filesystem;

// mkdtemp creates the folder and overwrites the trailing XXXXXX of pattern in place with a unique
// name, so the string must stay writable until then.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "cartivo-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(path_, ec);
}

namespace {

void WriteBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked once after the write, so a file that could not be opened is caught
  // here too.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void RunGzipOrThrow(const std::vector<std::string>& arguments) {
  const auto outcome = qz::RunAndWait(arguments, "", 20000);
  // A child that does not end in time counts as a failure, as does any nonzero exit code.
  if (!outcome.ended_in_time || outcome.exit_code != 0) throw std::runtime_error("gzip failed");
}

}  // namespace

Bytes ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WritePackedMap(const fs::path& file, const Bytes& unpacked) {
  const fs::path plain = file.string() + ".plain";
  WriteBytes(plain, unpacked);
  // gzip turns plain into plain.gz and deletes plain; -f lets it overwrite a leftover plain.gz,
  // which is then renamed onto file.
  RunGzipOrThrow({"gzip", "-f", "-9", plain.string()});
  fs::rename(plain.string() + ".gz", file);
}

Bytes ReadPackedMap(const fs::path& file) {
  const fs::path copy = file.string() + ".copy.gz";
  // Unpacking a copy leaves the packed file as it was; gzip -d replaces copy.gz with copy.
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  RunGzipOrThrow({"gzip", "-d", "-f", copy.string()});
  const fs::path plain = file.string() + ".copy";
  Bytes bytes = ReadBytes(plain);
  fs::remove(plain);
  return bytes;
}

std::string WriteScript(const fs::path& folder, const std::string& name, const std::string& body) {
  const fs::path file = folder / name;
  {
    std::ofstream out(file, std::ios::trunc);
    out << "#!/bin/sh\n" << body << "\n";
  }
  // The script must be executable to be run; others get no access at all.
  fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  return file.string();
}

}  // namespace cartivo_test
