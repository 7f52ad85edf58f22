/* "#pragma K&R" is refused outside the making of a dictionary. */
#pragma K&R
int main()
{
  return 0;
}
