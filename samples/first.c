/* Counts the words read from standard input.
   Prints the total at the end. */
#include <stdio.h>
#include <ctype.h>

static int in_word = 0;

int main(void)
{
	int c;
	long words = 0;

	// one character at a time
	while ((c = getchar()) != EOF) {
		if (isspace(c)) {
			in_word = 0;
		} else if (!in_word) {
			in_word = 1;
			words++;
		}
	}
	printf("%ld words\n", words);
	return 0;
}
