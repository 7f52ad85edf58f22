int main() {
  return 0;
}
/* this comment
   never ends
