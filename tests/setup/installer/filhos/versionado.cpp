// A program that only carries a file version: the build makes it twice, with two versions, for the
// version rule of the install sequence.
int main()
{
    return 0;
}
