/* Counts the words and lines read from standard input.
   Prints both totals at the end. */
#include <stdio.h>
#include <ctype.h>

static int in_word = 0;

int main(void)
{
	int c;
	long words = 0;
	long lines = 0;

	// one character at a time
	while ((c = getchar()) != EOF) {
		if (c == '\n')
			lines++;
		if (isspace(c)) {
			in_word = 0;
		} else if (!in_word) {
			in_word = 1;
			words++;
		}
	}
	printf("%ld words, %ld lines\n", words, lines);
        return 0;
}

/* Built with: cc -o wc wc.c */
// end of file
