/*
 * Hands the program's identity to SetAppId in a single call.
 */
#include "untInitAppTrans.h"

#include "untStaleApp.h"

void InitAppTrans() { SetAppId(9, 1, 1, 0); }
