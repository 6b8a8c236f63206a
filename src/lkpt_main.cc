// lkpt: the Quillstone printing program, started by the label manager.
#include <cstdio>

int main() {
  std::fputs("lkpt: start the label manager lkmn; it starts lkpt when you print\n", stderr);
  return 2;
}
