// Entry point of the client program.
int main() { return 0; }
