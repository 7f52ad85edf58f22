// A value thrown at file scope has no handler: reported, never read again without end.
throw 5;
int main() { return 0; }
