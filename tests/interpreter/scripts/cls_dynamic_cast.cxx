// dynamic_cast checks the class of the whole object: a null pointer, or bad_cast thrown for
// a reference, when the object is not of the class asked for.
#include <iostream>
#include <typeinfo>
using namespace std;
class Animal {
public:
  virtual ~Animal() {}
  virtual const char* cri() const { return "..."; }
};
class Chien : public Animal {
public:
  const char* cri() const { return "Ouaf"; }
};
class Chat : public Animal {
public:
  const char* cri() const { return "Miaou"; }
  void ronronner() const { cout << "Rrrr" << endl; }
};
class Chaton : public Chat {};
struct Nom { virtual ~Nom() {} const char* nom() const { return "Felix"; } };
class ChatNomme : public Chat, public Nom {};

int main() {
  Animal* zoo[4] = {new Chien, new Chat, new Chaton, new ChatNomme};
  int chats = 0;
  for (int i = 0; i < 4; i++) {
    Chat* c = dynamic_cast<Chat*>(zoo[i]);
    if (c != 0) chats++;
    cout << zoo[i]->cri() << " " << (c ? "chat" : "pas un chat") << endl;
  }
  cout << chats << " chats" << endl;
  Chien* d = dynamic_cast<Chien*>(zoo[2]);
  Chaton* k = dynamic_cast<Chaton*>(zoo[1]);
  cout << (d == 0) << " " << (k == 0) << endl;
  // Across the bases of a multiple inheritance, and to the whole object.
  Nom* n = dynamic_cast<Nom*>(zoo[3]);
  cout << (n ? n->nom() : "null") << " " << (dynamic_cast<Nom*>(zoo[1]) == 0) << endl;
  cout << (dynamic_cast<void*>(n) == static_cast<void*>(static_cast<ChatNomme*>(zoo[3]))) << endl;
  Animal* rien = 0;
  cout << (dynamic_cast<Chat*>(rien) == 0) << endl;
  // References: bad_cast is thrown.
  Animal& a = *zoo[0];
  try {
    Chat& c = dynamic_cast<Chat&>(a);
    c.ronronner();
  } catch (bad_cast& e) {
    cout << "bad_cast: " << e.what() << endl;
  }
  try {
    dynamic_cast<Chat&>(*zoo[2]).ronronner();
    dynamic_cast<Chaton&>(*zoo[1]).ronronner();
    cout << "pas atteint" << endl;
  } catch (exception& e) {
    cout << "exception: " << e.what() << endl;
  }
  try {
    dynamic_cast<Chien&>(*zoo[3]);
  } catch (...) {
    cout << "attrapée" << endl;
  }
  for (int i = 0; i < 4; i++) delete zoo[i];
  return 0;
}
