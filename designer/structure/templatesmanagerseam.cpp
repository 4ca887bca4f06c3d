/*
 * Keeps the one shared seam, made when current() is first called.
 */
#include "designer/structure/templatesmanagerseam.h"

templatesManagerSeam &templatesManagerSeam::current()
{
    static templatesManagerSeam seam;
    return seam;
}
