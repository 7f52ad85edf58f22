#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* A CSV parser: each line is built into a buffer, split by strtok on commas, its fields
   turned into numbers by atoi, atof and strtol, and kept in an array of records whose
   sums and averages are printed. */
struct record {
  char name[16];
  int age;
  double mark;
  long code;
};
const char *names[] = { "alice", "bob", "carol", "dave", "eve", "frank", "grace", "heidi" };
struct record recs[64];
int main() {
  char line[128];
  long total_age = 0, total_code = 0, fields = 0;
  double total_mark = 0;
  int n = 0;
  for (int round = 0; round < 400000; round++) {
    int i = round % 64;
    sprintf(line, "%s,%d,%d.%d,%d", names[round % 8], 18 + round % 40, round % 20,
            round % 10, 1000 + round % 997);
    char *tok = strtok(line, ",");
    int field = 0;
    while (tok != NULL) {
      if (field == 0) strcpy(recs[i].name, tok);
      else if (field == 1) recs[i].age = atoi(tok);
      else if (field == 2) recs[i].mark = atof(tok);
      else recs[i].code = strtol(tok, NULL, 10);
      field++;
      fields++;
      tok = strtok(NULL, ",");
    }
    if (i == 63) n += 64;
    total_age += recs[i].age;
    total_mark += recs[i].mark;
    total_code += recs[i].code;
  }
  int longest = 0;
  for (int i = 0; i < 64; i++)
    if (strlen(recs[i].name) > strlen(recs[longest].name)) longest = i;
  printf("%d records, %ld fields\n", n, fields);
  printf("age %ld avg %.3f\n", total_age, (double)total_age / 400000);
  printf("mark %.2f avg %.4f\n", total_mark, total_mark / 400000);
  printf("code %ld, longest name %s\n", total_code, recs[longest].name);
  return 0;
}
