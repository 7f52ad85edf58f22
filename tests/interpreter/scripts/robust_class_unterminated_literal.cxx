// A literal never ended inside a class body: the end of the file is reported with its
// position, never a silent exit 1.
class A {
 int f() { return 1; }
 int g( { "x
};
int main() { return 0; }
