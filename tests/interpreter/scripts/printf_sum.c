/* Prints 3, the sum being computed before the call. */
int main(){printf("%d\n",1+2);return 0;}
