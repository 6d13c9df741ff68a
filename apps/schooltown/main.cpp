#include <cstdio>
int main() { std::puts("schooltown"); return 0; }
