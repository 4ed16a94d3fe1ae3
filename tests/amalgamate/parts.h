#ifndef PARTS_H
#define PARTS_H

int first();
int second();

#endif  // PARTS_H
