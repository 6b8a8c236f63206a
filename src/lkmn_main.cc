// lkmn: the Quillstone label manager.
int main() { return 0; }
