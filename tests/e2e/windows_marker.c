/* A small Windows program for the end-to-end tests: it writes the folder it runs in and the
   variables it was given to "ran.txt" in that folder, then ends. */
#include <stdio.h>
#include <windows.h>

static void WriteVariable(FILE* out, const char* name) {
  char value[1024];
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  fprintf(out, "%s:%s\n", name, length > 0 && length < sizeof value ? value : "(unset)");
}

int main(int argc, char** argv) {
  (void)argv;
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  FILE* out = fopen("ran.tmp", "w");
  if (!out) return 1;
  fprintf(out, "cwd:%s\nargs:%d\n", folder, argc - 1);
  WriteVariable(out, "ZARN_GIVEN");
  WriteVariable(out, "QT_ENABLE_HIGHDPI_SCALING");
  WriteVariable(out, "DESKTOP_STARTUP_ID");
  fclose(out);
  /* Whole or not at all, for the test that waits for it. */
  return MoveFileExA("ran.tmp", "ran.txt", MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
