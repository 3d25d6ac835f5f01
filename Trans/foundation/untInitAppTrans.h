#pragma once

// Start-up of this product's identity: product 9, version 1.1.  Called once,
// single-threaded, after InitStaleApp and before the program chooses its
// mode.
void InitAppTrans();
