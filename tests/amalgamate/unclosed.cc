namespace {
int lonely = 0;
}
