// The program of a library's link check: it only has to link, never to run.
int main() {
  return 0;
}
