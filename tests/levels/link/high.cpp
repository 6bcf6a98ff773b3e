// High gives 42: Low calls back CallFromAbove and adds one.
int Low();
int CallFromAbove() {
  return 41;
}
int High() {
  return Low();
}
