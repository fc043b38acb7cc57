// A stand-in for a simulation program: writes ran.txt into its working folder with that folder
// and its arguments, so a test can see that it ran, where, and how it was started.
#include <cstdio>
#include <filesystem>

int main(int argc, char* argv[]) {
  std::FILE* marker = std::fopen("ran.txt", "wb");
  if (!marker) return 1;
  std::fprintf(marker, "folder=%s\n", std::filesystem::current_path().string().c_str());
  for (int i = 1; i < argc; ++i) std::fprintf(marker, "arg=%s\n", argv[i]);
  return std::fclose(marker) == 0 ? 0 : 1;
}
