// Classes whose layout the reflection tests compare with the host compiler's. Read by the
// compiled test program and by the interpreter alike.
struct Base { char c; double d; int i; };
struct Other { short s[3]; };
struct Mid : public Base { short s; long l; };
class Poly { public: virtual ~Poly() {} int p; };
class Derived : public Mid, public Other { public: char tag; Poly* ptr; int arr[2][3]; float f; };
class Dyn : public Poly { public: char z; double w; };
struct Empty {};
struct OnEmpty : Empty { int k; };
union Mix { char c; double d; int n[3]; };
