// A return inside a namespace body is outside any function: reported, no endless loop.
namespace m { return 0; int f; }
int main() { return 0; }
