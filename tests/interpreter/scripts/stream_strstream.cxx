// Array streams: reading numbers and words from a text, writing into a growing array and
// into the script's own array, reading back what a strstream holds.
#include <iostream>
#include <strstream>
using namespace std;

int main() {
  istrstream in("12 3.5 mot 7 x");
  int a, b;
  double d;
  char w[8];
  in >> a >> d >> w >> b;
  cout << a << " " << d << " " << w << " " << b << " " << in.good() << endl;
  int c = 0;
  in >> c;
  cout << "echec " << in.fail() << " eof " << in.eof() << endl;

  istrstream part("456789", 3);
  int p;
  part >> p;
  cout << p << " eof " << part.eof() << endl;

  ostrstream o;
  o << "x=" << 42 << " y=" << 1.25 << ends;
  cout << o.str() << " (" << o.pcount() << ")" << endl;
  o.freeze(false);

  ostrstream o2;
  o2 << "abc" << ends;
  strstreambuf* sb = o2.rdbuf();
  cout << sb->str() << " " << sb->pcount() << endl;
  sb->freeze(false);

  char buf[32];
  ostrstream fixed(buf, sizeof buf);
  fixed << hex << 255 << "-" << dec << 10 << ends;
  cout << buf << " " << fixed.pcount() << endl;

  // Appending, also to an empty text; without a mode the writing starts at the array's
  // beginning, also after a stream that appended.
  char tail[32] = "debut";
  ostrstream more(tail, sizeof tail, ios::app);
  more << "+fin" << ends;
  char blank[8] = "";
  ostrstream onto(blank, sizeof blank, ios::app);
  onto << "ok" << ends;
  char head[32] = "zzzz";
  ostrstream fresh(head, sizeof head);
  fresh << "ab" << ends;
  cout << tail << " " << blank << " " << head << " " << onto.good() << endl;

  strstream s;
  s << 5 << " " << 6 << " " << 7;
  int x, y, z, sum = 0;
  s >> x >> y >> z;
  sum = x + y + z;
  cout << "somme " << sum << endl;

  istrstream lines("un\ndeux\ntrois");
  char line[16];
  int n = 0;
  while (lines.getline(line, sizeof line)) cout << ++n << ":" << line << endl;
  return 0;
}
