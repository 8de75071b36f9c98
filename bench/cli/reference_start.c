/* The yardstick of a command's start: a C program linked to Qt Core and Qt
 * Sql, as the command-line executable is, that prints one line and ends. */
#include <stdio.h>

int main(void) {
    puts("reference 3.7.0");
    return 0;
}
