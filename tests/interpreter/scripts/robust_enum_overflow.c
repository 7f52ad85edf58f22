/* An enumerator after the largest value has no value of its own: it is reported instead
   of overflowing the counter. */
enum Big { LAST = 0x7fffffffffffffff, AFTER };
int main() {
  return 0;
}
