// A lower level that calls a function of the level above it.
int CallFromAbove();
int Low() {
  return CallFromAbove() + 1;
}
