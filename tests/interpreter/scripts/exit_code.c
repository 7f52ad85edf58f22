/* Calling exit inside a called function ends the whole run with status 3. */
void stop(int code) {
  exit(code);
  printf("not reached\n");
}
int main() {
  printf("before\n");
  stop(3);
  printf("not reached either\n");
  return 0;
}
