// Linked with every object of the program core; see program_core_links_no_widgets.
int main() {
    return 0;
}
