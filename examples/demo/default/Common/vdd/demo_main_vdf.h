/*
 * Defines one integer view constant, guarded so repeated includes are harmless.
 */
#ifndef DEMO_MAIN_VDF_H
#define DEMO_MAIN_VDF_H

#define VIEW_DEMO_MAIN 1

#endif
